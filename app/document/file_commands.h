// Save, Save As and Open of document files.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/document/document_file.h"

namespace tarvo {
class TarvoMainMDI;
}

namespace tarvo::document {

class FileCommands {
public:
    explicit FileCommands(TarvoMainMDI& main) : main_(main) {}

    void FileSave();
    void FileSaveAs();
    void FileOpen();
    // Opens the document named on the command line in place of the start-up
    // worksheet; false (with a message, and every window kept) when the
    // document cannot be read.
    bool FileOpenFromCommand(const QString& path);

private:
    void saveThroughDialog(const QString& filter, bool informationIcon);
    bool writeDocument(const QString& path);
    std::optional<std::vector<PendingWindow>> readDocument(const QString& path);
    void rebuild(const std::vector<PendingWindow>& windows, const QString& path);

    TarvoMainMDI& main_;
};

}  // namespace tarvo::document
