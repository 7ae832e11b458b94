// The stores of every window kind that documents keep, registered in one
// place: the program registers them at start, and so does every other reader
// of documents (the fuzz target), so that nothing opens documents with a
// different set of kinds than the program.
#pragma once

namespace tarvo {

// Registers the worksheet's, the result windows' and the design sheet's
// stores.
void registerWindowStores();

}  // namespace tarvo
