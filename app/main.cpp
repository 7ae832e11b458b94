// Tarvo 2.0: statistical process control and elementary statistics.
#include <QApplication>

#include "app/command_bindings.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/large_pages.h"
#include "platform/ui/translations.h"

int main(int argc, char** argv) {
    tarvo::ui::restartWithLargePages(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvo 2.0"));
    tarvo::ui::installKoreanQtTranslations(app);

    tarvo::TarvoMainMDI main(QApplication::applicationDirPath());
    tarvo::bindCommands(main);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    main.MDIForm_Load(arguments);
    main.show();
    // The main window's close handler decides with its question; once it has
    // closed, the last window is gone and the program ends.
    return app.exec();
}
