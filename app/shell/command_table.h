// The command dispatcher's table: each tool name maps to one command, with
// what the dispatcher does before it (the pending analysis code, the
// significance box of the two-column dialog) and after it (clearing the
// dialog's confirmation flag). The commands themselves are bound by the
// subsystems that own them; a name not yet bound does nothing.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace tarvo {

struct CommandRow {
    std::string_view name;
    std::optional<int> analysisKind;  // AnalysisKind before the command
    bool showsSignificanceBox = false;
    bool clearsFromDialogFlag = false;
    // The command acts on every window of the document (save, open, quit): what is being typed
    // in any window is taken first, not only in the active one.
    bool wholeDocument = false;
};

// Every command name the dispatcher knows, in comparison order.
std::span<const CommandRow> commandRows();
const CommandRow* findCommandRow(std::string_view name);

using Command = std::function<void()>;
// Colour tools carry their colour; the text-colour command receives it.
using ColorCommand = std::function<void(int dataValue)>;
// Runs an analysis from a column dialog's OK with the confirmation flag.
using DialogAnalysis = std::function<void(bool fromDialog)>;

class CommandTable {
public:
    // Binds a tool name of the table to its command; unknown names are refused.
    bool bind(std::string_view name, Command command);
    const Command* command(std::string_view name) const;

    void bindColor(ColorCommand command) { color_ = std::move(command); }
    const ColorCommand& colorCommand() const { return color_; }

    // Analyses run by the OK button of a column dialog, by AnalysisKind.
    void bindDialogAnalysis(int analysisKind, DialogAnalysis analysis);
    const DialogAnalysis* dialogAnalysis(int analysisKind) const;

private:
    std::map<std::string, Command, std::less<>> commands_;
    std::map<int, DialogAnalysis> dialogAnalyses_;
    ColorCommand color_;
};

}  // namespace tarvo
