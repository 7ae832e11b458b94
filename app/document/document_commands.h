// The commands of document files and data exchange: Save, Save As, Open
// (also the open of a document named on the command line), worksheet import
// and export, and the Access table import.
#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuSave", "mnuSaveAs", "mnuOpen", "mnuDataImport", "mnuDataExport"
// and "mnuDB", and assigns the main window's FileOpenFromCommand. The stores
// of the windows a document keeps are registered by registerWindowStores.
void bindDocumentCommands(TarvoMainMDI& main);

}  // namespace tarvo
