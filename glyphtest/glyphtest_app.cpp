/*
 * Runs the viewer program. The constructor opens the icon library once from the given path.
 * InitInstance then builds the main frame with an icon source that reads from that library, shows
 * it, gives the view the keyboard focus and reports a missing or unreadable icon file on the
 * status bar. The about command is connected to OnAppAbout, which opens a modal about box over the
 * frame.
 */
#include "glyphtest/glyphtest_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QStatusBar>
#include <utility>

#include "glyphtest/about_dialog.h"

namespace glyphtest {

QString GlyphtestApp::iconPathFrom(const QStringList& arguments) {
    // An empty first argument counts as no argument, so the file beside the executable is used
    // instead.
    if (arguments.size() > 1 && !arguments.at(1).isEmpty()) return arguments.at(1);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("icon.dll"));
}

GlyphtestApp::GlyphtestApp(QString iconPath, FrameResources resources, LockKeyReader locks)
    : m_icons(IconLibrary::open(iconPath)),
      m_resources(std::move(resources)),
      m_locks(std::move(locks)) {}

GlyphtestApp::~GlyphtestApp() = default;

bool GlyphtestApp::InitInstance() {
    // The settings key the program would keep its settings under; it keeps none.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));

    // The icon source captures this, so the view keeps reading from m_icons. m_frame is declared
    // after m_icons and so is destroyed before it.
    auto frame = std::make_unique<CMainFrame>([this](std::uint16_t id) { return m_icons.icon(id); },
                                              m_locks);
    // On failure the new frame is destroyed here and m_frame stays null, so nothing is ever shown.
    if (!frame->LoadFrame(m_resources)) return false;
    m_frame = std::move(frame);
    QObject::connect(m_frame->action(command::AppAbout), &QAction::triggered,
                     [this] { OnAppAbout(); });

    m_frame->show();
    // Focus goes to the view so the arrow keys step the index without a click first.
    m_frame->view()->setFocus();
    // A file that cannot be shown is said once; the view still shows the index.
    const QString path = QDir::toNativeSeparators(m_icons.path());
    switch (m_icons.state()) {
        case IconLibrary::State::Missing:
            m_frame->statusBar()->showMessage(
                QStringLiteral("아이콘 파일이 없습니다: %1").arg(path));
            break;
        case IconLibrary::State::Unreadable:
            m_frame->statusBar()->showMessage(
                QStringLiteral("아이콘 파일을 읽을 수 없습니다: %1").arg(path));
            break;
        case IconLibrary::State::Ready:
            // A readable file leaves the status bar free for its usual idle text.
            break;
    }
    return true;
}

void GlyphtestApp::OnAppAbout() {
    // exec() blocks in a modal loop until the box is closed; the frame is its parent.
    AboutDialog about(m_resources.icon, m_frame.get());
    about.exec();
}

}  // namespace glyphtest
