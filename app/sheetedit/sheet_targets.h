// The windows the edit commands act on, found as the commands find them.
#pragma once

namespace tarvo {

class ChildWindow;
class TarvoDoc;
class TarvoMainMDI;

namespace grid {
class Sheet;
}

// The open worksheet whose handle is ActiveDocHwnd; null when the window
// activated last is something else or has gone.
TarvoDoc* targetWorkSheet(TarvoMainMDI& main);
// The grid of a design sheet (a window holding a grid named "DOESheet"),
// null for any other window.
grid::Sheet* designSheetGrid(ChildWindow& window);

}  // namespace tarvo
