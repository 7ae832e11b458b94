// The recipe of a document, as the document target reads it and the seed
// writer writes it: pieces separated by kRecipeSeparator; the first is the
// member's name, each further one a part (a grid or chart file's payload,
// given its header, as the kind's layout has it).
#pragma once

#include <QByteArray>

namespace tarvo::fuzz {

inline const QByteArray kRecipeSeparator("\n--part--\n");

}  // namespace tarvo::fuzz
