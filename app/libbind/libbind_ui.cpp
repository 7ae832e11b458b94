/*
 * Turns the recorded binding failure into a warning box and clears it. When nothing is recorded,
 * it falls back to a missing libTarvoLIB.so message.
 */
#include "app/libbind/libbind_ui.h"

#include <QString>

#include "app/libbind/libbind.h"
#include "platform/ui/ui.h"

namespace tarvo::libbind {

void reportBindingFailure() {
    BindingError error = lastBindingError().value_or(BindingError{kTarvoLibFile, "", true, ""});
    clearBindingError();
    ui::messageBox(QString::fromStdString(bindingFailureText(error)), "자료 확인",
                   ui::Icon::Warning, ui::Buttons::Ok);
}

}  // namespace tarvo::libbind
