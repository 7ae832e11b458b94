/*
 * Creates one FileCommands, DataExchange and DatabaseImport per main window and binds six menu
 * command names to them. The lambdas share each object through copies of its shared_ptr.
 * FileOpenFromCommand goes to the same FileCommands as the Open menu, so a document named on the
 * command line opens through the same object.
 */
#include "app/document/document_commands.h"

#include <memory>

#include "app/document/data_exchange.h"
#include "app/document/db_import.h"
#include "app/document/file_commands.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindDocumentCommands(TarvoMainMDI& main) {
    // The command objects live as long as the bindings that call them.
    auto files = std::make_shared<document::FileCommands>(main);
    auto exchange = std::make_shared<document::DataExchange>(main);
    auto database = std::make_shared<document::DatabaseImport>(main);
    CommandTable& commands = main.commands();
    commands.bind("mnuSave", [files] { files->FileSave(); });
    commands.bind("mnuSaveAs", [files] { files->FileSaveAs(); });
    commands.bind("mnuOpen", [files] { files->FileOpen(); });
    commands.bind("mnuDataImport", [exchange] { exchange->ImportDataFile(); });
    commands.bind("mnuDataExport", [exchange] { exchange->ExportDataFile(); });
    commands.bind("mnuDB", [database] { database->DBConnect(); });
    main.FileOpenFromCommand = [files](const QString& path) {
        return files->FileOpenFromCommand(path);
    };
}

}  // namespace tarvo
