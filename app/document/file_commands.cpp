#include "app/document/file_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/document/document_archive.h"
#include "app/shell/bar_access.h"
#include "app/shell/child_window.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/shell/tool_sets.h"
#include "platform/commandbar/command_bar.h"
#include "platform/ui/ui.h"

namespace tarvo::document {

namespace {

// The main window's caption while no document is named.
const QString kProgramCaption = QStringLiteral("Tarvo 2.0");
const QString kSaveFilter = QStringLiteral("Tarvo 2.0 파일(*.tvo)");
const QString kSaveAsFilter = QStringLiteral("Tarvo2 파일(*.tvo)");
const QString kOpenFilter = QStringLiteral("Tarvo 2.0 파일(*.tvo)");
const QString kSaveTitle = QStringLiteral("저장");
const QString kConfirmTitle = QStringLiteral("확인");
const QString kOpenTitle = QStringLiteral("열기");
const QString kReplaceQuestion = QStringLiteral(" 은 이미있습니다. 바꾸시겠습니까?");
const QString kAlreadyOpen = QStringLiteral("선택하신 파일이 현재 열려져 있습니다");
const QString kCloseQuestion =
    QStringLiteral("열려있는 창이 있습니다\r\n\r기존의 모든 창이 닫히고 삭제됩니다");
const QString kNothingToSave = QStringLiteral("저장할 WorkSheet 또는 결과 창이 없습니다");
const QString kCannotSave = QStringLiteral("문서 파일을 저장할 수 없습니다");
const QString kCannotOpen = QStringLiteral("문서 파일을 열 수 없습니다");
const QString kWindowsStayOpen =
    QStringLiteral("열려있는 창을 닫을 수 없어 문서 파일을 열지 않았습니다");

void warn(const QString& text, const QString& path) {
    ui::messageBox(text + QStringLiteral("\r\n") + path, kConfirmTitle, ui::Icon::Warning,
                   ui::Buttons::Ok);
}

}  // namespace

void FileCommands::FileSave() {
    if (main_.caption().startsWith(kProgramCaption)) {
        saveThroughDialog(kSaveFilter, false);
        return;
    }
    // A named document is written again to its path, without a question.
    const QString path = main_.state().DocumentPath;
    if (!writeDocument(path)) return;
    main_.setCaption(path);
}

void FileCommands::FileSaveAs() { saveThroughDialog(kSaveAsFilter, true); }

void FileCommands::saveThroughDialog(const QString& filter, bool informationIcon) {
    ui::FileRequest request;
    request.title = kSaveTitle;
    request.filter = filter;
    request.dir = main_.fileDialogFolder();
    const std::optional<ui::FileAnswer> answer = ui::backend().saveFile(request);
    if (!answer || answer->path.isEmpty()) return;
    main_.noteFileUsed(answer->path);
    const QString path = answer->path;
    if (QFileInfo::exists(path)) {
        const ui::Answer replace = ui::messageBox(
            path + kReplaceQuestion, kConfirmTitle,
            informationIcon ? ui::Icon::Information : ui::Icon::None, ui::Buttons::YesNo);
        if (replace != ui::Answer::Yes) return;
    }
    if (!writeDocument(path)) return;
    main_.setCaption(path);
    main_.state().DocumentPath = path;
}

bool FileCommands::writeDocument(const QString& path) {
    QString why;
    const std::optional<BuiltDocument> built = buildDocument(main_.childWindows(), &why);
    if (!built) {
        warn(kCannotSave, path);
        return false;
    }
    // A document of no window would replace the file with nothing.
    if (built->storedWindows == 0) {
        ui::messageBox(kNothingToSave, kConfirmTitle, ui::Icon::Information, ui::Buttons::Ok);
        return false;
    }
    // The old file is replaced only once the new one is completely written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(built->bytes) != built->bytes.size() ||
        !file.commit()) {
        warn(kCannotSave, path);
        return false;
    }
    return true;
}

std::optional<std::vector<PendingWindow>> FileCommands::readDocument(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kMaxArchiveBytes ||
        !file.open(QIODevice::ReadOnly)) {
        warn(kCannotOpen, path);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QString why;
    std::optional<std::vector<PendingWindow>> windows = parseDocument(bytes, &why);
    if (!windows) warn(kCannotOpen, path);
    return windows;
}

void FileCommands::FileOpen() {
    ui::FileRequest request;
    request.filter = kOpenFilter;
    request.dir = main_.fileDialogFolder();
    const std::optional<ui::FileAnswer> answer = ui::backend().openFile(request);
    if (!answer || answer->path.isEmpty()) return;
    main_.noteFileUsed(answer->path);
    const QString path = answer->path;

    // The document shown now; a path may hold "-" itself, so the caption is
    // compared whole.
    if (main_.caption() == path) {
        ui::messageBox(kAlreadyOpen, kConfirmTitle, ui::Icon::Warning, ui::Buttons::Ok);
        return;
    }

    // The whole document is read and checked before any window is closed.
    const std::optional<std::vector<PendingWindow>> windows = readDocument(path);
    if (!windows) return;

    ClassModule& state = main_.state();
    if (!main_.childWindows().empty()) {
        if (ui::messageBox(kCloseQuestion, kOpenTitle, ui::Icon::Warning, ui::Buttons::OkCancel) !=
            ui::Answer::Ok) {
            state.CloseWithoutAsking = false;
            return;
        }
        state.CloseWithoutAsking = true;
    }
    for (ChildWindow* window : std::vector<ChildWindow*>(main_.childWindows()))
        window->requestClose();
    // The document's windows never open beside a window that stayed: the next save would write
    // that window into the document.
    if (!main_.childWindows().empty()) {
        state.CloseWithoutAsking = false;
        warn(kWindowsStayOpen, path);
        return;
    }
    rebuild(*windows, path);
}

bool FileCommands::FileOpenFromCommand(const QString& path) {
    const std::optional<std::vector<PendingWindow>> windows = readDocument(path);
    if (!windows) return false;
    // The empty start-up worksheet gives way to the document.
    for (ChildWindow* window : std::vector<ChildWindow*>(main_.childWindows())) {
        if (qobject_cast<TarvoDoc*>(window)) {
            window->requestClose();
            break;
        }
    }
    rebuild(*windows, path);
    return true;
}

void FileCommands::rebuild(const std::vector<PendingWindow>& windows, const QString& path) {
    // Closing the last window left the look of no document: every document
    // menu off. The rebuilt windows' own activations switch on some of them,
    // so the look is judged before any is built.
    CommandBar& bar = main_.TarvoMDI();
    bool anyMenuOn = false;
    for (const ToolRef& ref : DocumentMenus())
        anyMenuOn = anyMenuOn || toolEnabled(bar, qs(ref.band), qs(ref.tool));

    // Every window comes up maximised, as whatever created it; the one built
    // last is active and on top.
    for (const PendingWindow& pending : windows) {
        if (ChildWindow* window = pending.build(main_, pending.kind, pending.caption)) {
            window->setKind(pending.kind);
            window->setCaption(pending.caption);
        }
    }
    ClassModule& state = main_.state();
    state.DocumentPath = path;
    const QFileInfo info(path);
    state.DocumentFolder = info.absolutePath() + QLatin1Char('/');
    main_.setCaption(path);

    // The tools end as they are after activating the active window in a
    // document that was open all along.
    if (!anyMenuOn) switchToolsForDocumentOpened(bar);
    if (ChildWindow* active = main_.activeChild()) active->Form_Activate();
    bar.RecalcLayout();
}

}  // namespace tarvo::document
