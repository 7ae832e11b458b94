// The viewer program: reads the icon file once, makes the main frame and
// answers the about command.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "glyphtest/icon_library.h"
#include "glyphtest/main_frame.h"

namespace glyphtest {

class GlyphtestApp {
public:
    // The icon file: the path given on the command line, else "icon.dll" in
    // the program's folder. Only this one file is ever read.
    static QString iconPathFrom(const QStringList& arguments);

    explicit GlyphtestApp(QString iconPath, FrameResources resources = FrameResources::standard(),
                          LockKeyReader locks = readLockKeys);
    ~GlyphtestApp();

    // Makes and shows the main frame; false when the frame cannot be made,
    // and then nothing is shown.
    bool InitInstance();
    // Shows the about box until it is closed.
    void OnAppAbout();

    CMainFrame* mainFrame() const { return m_frame.get(); }
    const IconLibrary& icons() const { return m_icons; }

private:
    IconLibrary m_icons;
    FrameResources m_resources;
    LockKeyReader m_locks;
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace glyphtest
