// The grid's clipboard operations on the system clipboard. Cells travel as
// tab text, so a block copied here pastes into a spreadsheet program and a
// block copied there pastes here.
#pragma once

namespace tarvo::grid {

class Sheet;

// The selected block (the active cell when no block is selected) as tab text
// on the clipboard. Whole columns, rows or the sheet stop at the data.
// Returns false, leaving the clipboard alone, for a block too large to put
// there (Sheet::blockText).
bool ClipboardCopy(const Sheet& sheet);
// ClipboardCopy, then the block's texts are emptied (formats stay); a block
// that could not be copied is not emptied.
bool ClipboardCut(Sheet& sheet);
// Writes the clipboard's text with its first cell at the top-left corner of
// the selected block (the active cell when none); whole rows or columns
// start at column or row 1. Returns false, changing nothing, when the
// clipboard holds no text.
bool ClipboardPaste(Sheet& sheet);

}  // namespace tarvo::grid
