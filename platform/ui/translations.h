// Qt's own texts in Korean: the buttons of message boxes and the labels of the standard file,
// print, colour and font dialogs come from Qt, which speaks English unless its translations
// are installed.
#pragma once

class QCoreApplication;

namespace tarvo::ui {

// Loads Qt's Korean translations from Qt's translation folder and installs them in `app`; false
// when they are not there (the dialogs then stay English, nothing else changes).
bool installKoreanQtTranslations(QCoreApplication& app);

}  // namespace tarvo::ui
