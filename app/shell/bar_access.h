// Tool and band switching by name on the main window's command bar. Names
// that the stored layout lacks are ignored: a switch of a missing tool has
// nothing to show.
#pragma once

#include <QString>
#include <string_view>

namespace tarvo {

class CommandBar;

QString qs(std::string_view text);

void setToolEnabled(CommandBar& bar, const QString& band, const QString& tool, bool on);
void setToolChecked(CommandBar& bar, const QString& band, const QString& tool, bool on);
void setToolVisible(CommandBar& bar, const QString& band, const QString& tool, bool on);
bool toolEnabled(const CommandBar& bar, const QString& band, const QString& tool);
bool toolChecked(const CommandBar& bar, const QString& band, const QString& tool);
bool toolVisible(const CommandBar& bar, const QString& band, const QString& tool);
QString toolText(const CommandBar& bar, const QString& band, const QString& tool);
void setToolText(CommandBar& bar, const QString& band, const QString& tool, const QString& text);

// The tool library's names (miVStandardToolbar, miVFormatToolbar, miVStatusBar).
void setLibraryChecked(CommandBar& bar, const QString& name, bool on);
void setLibraryEnabled(CommandBar& bar, const QString& name, bool on);
bool libraryChecked(const CommandBar& bar, const QString& name);
bool libraryEnabled(const CommandBar& bar, const QString& name);

bool bandVisible(const CommandBar& bar, const QString& band);
void setBandVisible(CommandBar& bar, const QString& band, bool visible);

}  // namespace tarvo
