// Worksheet import and export: Excel workbooks, tab-separated text and
// comma-delimited text, chosen by the file dialog's filter.
#pragma once

#include <QString>

namespace tarvo {
class TarvoMainMDI;
}

namespace tarvo::document {

class DataExchange {
public:
    explicit DataExchange(TarvoMainMDI& main) : main_(main) {}

    void ImportDataFile();
    void ExportDataFile();

private:
    TarvoMainMDI& main_;
    // Import and export share one dialog, which opens on the file and filter
    // chosen last by either.
    QString lastPath_;
    int lastFilter_ = 0;
};

}  // namespace tarvo::document
