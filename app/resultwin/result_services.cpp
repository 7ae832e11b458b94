#include "app/resultwin/result_services.h"

#include <QObject>

#include "app/shell/tarvo_main_mdi.h"
#include "platform/commandbar/command_band.h"

namespace tarvo {

namespace {

// Lives as a child of the main window, so it goes with it.
class ServicesHolder : public QObject {
public:
    explicit ServicesHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ResultWindowServices"));
        services.showPopup = [](Band& band, const QPoint& at) { band.PopupMenu(at); };
    }
    ResultWindowServices services;
};

}  // namespace

ResultWindowServices& resultServices(TarvoMainMDI& main) {
    auto* holder = main.findChild<ServicesHolder*>(QStringLiteral("ResultWindowServices"),
                                                   Qt::FindDirectChildrenOnly);
    if (!holder) holder = new ServicesHolder(&main);
    return holder->services;
}

}  // namespace tarvo
