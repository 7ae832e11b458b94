// Shows a failed library binding to the user: a warning titled "자료 확인" naming the file.
#pragma once

namespace tarvo::libbind {

// Shows the message for lastBindingError() through the UI seam and clears the error.
void reportBindingFailure();

}  // namespace tarvo::libbind
