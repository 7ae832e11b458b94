/*
 * Thin wrappers that look up a tool or band on a CommandBar by name, then set or read one of its
 * flags or its text. Every setter does nothing when the lookup yields null, and every getter then
 * reports false or an empty QString, so callers need not check that a name exists.
 */
#include "app/shell/bar_access.h"

#include "platform/commandbar/command_bar.h"

namespace tarvo {

// Passes the view's pointer with its explicit length, so the text need not be null-terminated; the
// bytes are read as UTF-8.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void setToolEnabled(CommandBar& bar, const QString& band, const QString& tool, bool on) {
    if (Tool* t = bar.tool(band, tool)) t->setEnabled(on);
}
void setToolChecked(CommandBar& bar, const QString& band, const QString& tool, bool on) {
    if (Tool* t = bar.tool(band, tool)) t->setChecked(on);
}
void setToolVisible(CommandBar& bar, const QString& band, const QString& tool, bool on) {
    if (Tool* t = bar.tool(band, tool)) t->setVisible(on);
}
bool toolEnabled(const CommandBar& bar, const QString& band, const QString& tool) {
    const Tool* t = bar.tool(band, tool);
    return t && t->Enabled();
}
bool toolChecked(const CommandBar& bar, const QString& band, const QString& tool) {
    const Tool* t = bar.tool(band, tool);
    return t && t->Checked();
}
bool toolVisible(const CommandBar& bar, const QString& band, const QString& tool) {
    const Tool* t = bar.tool(band, tool);
    return t && t->Visible();
}
QString toolText(const CommandBar& bar, const QString& band, const QString& tool) {
    const Tool* t = bar.tool(band, tool);
    return t ? t->Text() : QString();
}
void setToolText(CommandBar& bar, const QString& band, const QString& tool, const QString& text) {
    if (Tool* t = bar.tool(band, tool)) t->setText(text);
}

// Library tools are found by name alone, through libraryTool, with no band.
void setLibraryChecked(CommandBar& bar, const QString& name, bool on) {
    if (Tool* t = bar.libraryTool(name)) t->setChecked(on);
}
void setLibraryEnabled(CommandBar& bar, const QString& name, bool on) {
    if (Tool* t = bar.libraryTool(name)) t->setEnabled(on);
}
bool libraryChecked(const CommandBar& bar, const QString& name) {
    const Tool* t = bar.libraryTool(name);
    return t && t->Checked();
}
bool libraryEnabled(const CommandBar& bar, const QString& name) {
    const Tool* t = bar.libraryTool(name);
    return t && t->Enabled();
}

// Bands are looked up apart from tools, by band name only.
bool bandVisible(const CommandBar& bar, const QString& band) {
    const Band* b = bar.band(band);
    return b && b->Visible();
}
void setBandVisible(CommandBar& bar, const QString& band, bool visible) {
    if (Band* b = bar.band(band)) b->setVisible(visible);
}

}  // namespace tarvo
