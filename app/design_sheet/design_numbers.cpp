/*
 * Turns design numbers into the sheet's label texts and reads a design Tag back into counts. Each
 * reader splits the Tag at its ";" characters, takes the leading number of each piece with
 * numberAtStart, and passes it through wholeCount's range check. It then compares the counts with
 * the sheet's size. When the Tag is empty or a single character, the counts are rebuilt from the
 * size instead (and, for two factors, from the last replicate label), and tagRebuilt marks them
 * for writing back.
 */
#include "app/design_sheet/design_numbers.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo::doe {

namespace {

// Rows of a 2^k sheet, by k: the runs and the button row.
int factorialRows(int factors) { return (1 << factors) + 1; }

// A count read from a text: a whole number from 1 (or `min`) to `max`.
std::optional<int> wholeCount(double v, int min, int max) {
    // Non-finite values are refused before the floor test, and fractions fail it: 2.5 != 2. The
    // cast below therefore only sees a whole number within [min, max].
    if (!std::isfinite(v) || v != std::floor(v) || v < min || v > max) return std::nullopt;
    return static_cast<int>(v);
}

double numberAtStart(std::string_view text) { return numtext::leadingNumber(text); }

// The largest replicate count a sheet of `rows` rows can carry: no more than the dialogs lay
// out, so that a sheet read back never claims more cells than a generated one has.
int maxRepsFor(int rows) { return std::clamp(rows - 1, 0, kMaxDialogReps); }

}  // namespace

// A negative number gets "-" and anything else a blank, then the text of its absolute value: -2
// gives "-2", 3 gives " 3".
std::string SignedNumberText(double x) {
    return (x < 0 ? "-" : " ") + numtext::formatGeneral(std::fabs(x));
}

std::string levelHeaderA(int level) { return "A 인자 " + SignedNumberText(level) + "수준"; }
std::string levelHeaderB(int level) { return "B 인자 " + SignedNumberText(level) + "수준"; }
std::string replicateHeader(int replicate) { return "실험 " + SignedNumberText(replicate); }

// The blank after each ";" comes from the signed text itself, so {3, 4} gives " 3; 4".
std::string designTag(const std::vector<int>& numbers) {
    std::string tag;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) tag += ';';
        tag += SignedNumberText(numbers[i]);
    }
    return tag;
}

// Run 8 of k = 3: 8 - 1 = 7 = binary 111, and bit 2 is set, so C is high. Run 17: 16 has only bit
// 4 set, so only E is high.
bool factorHigh(int run, int factor) { return (((run - 1) >> (factor - 1)) & 1) != 0; }

std::string treatmentLabel(int run, int factors) {
    std::string label;
    for (int f = 1; f <= factors; ++f)
        if (factorHigh(run, f)) label += static_cast<char>('a' + f - 1);
    // Run 1 has no factor high, so its label stays empty and it is named "(1)".
    return label.empty() ? "(1)" : label;
}

std::string factorLetter(int factor) { return std::string(1, static_cast<char>('A' + factor - 1)); }

std::optional<OneFactorCounts> oneFactorCounts(std::string_view tag, SheetSize size) {
    OneFactorCounts c;
    if (tag.size() > 1) {
        const std::size_t semi = tag.find(';');
        if (semi == std::string_view::npos) return std::nullopt;
        const auto reps =
            wholeCount(numberAtStart(tag.substr(0, semi)), 1, maxRepsFor(size.maxRows));
        const auto levels = wholeCount(numberAtStart(tag.substr(semi + 1)), 1, kMaxDialogLevels);
        if (!reps || !levels) return std::nullopt;
        c.reps = *reps;
        c.levels = *levels;
    } else {
        // The button row is not a replicate, so a 3-row sheet gives 2 replicates.
        c.reps = size.maxRows - 1;
        c.levels = size.maxCols;
        c.tagRebuilt = true;
        if (c.reps < 1 || c.reps > kMaxDialogReps || c.levels < 1 || c.levels > kMaxDialogLevels)
            return std::nullopt;
    }
    // The cells read are the sheet's: the counts must describe it.
    if (c.levels != size.maxCols || c.reps != size.maxRows - 1) return std::nullopt;
    return c;
}

std::optional<TwoFactorCounts> twoFactorCounts(std::string_view tag, SheetSize size,
                                               std::string_view lastReplicateLabel) {
    TwoFactorCounts c;
    // The data rows exclude the button row.
    const int dataRows = size.maxRows - 1;
    if (tag.size() > 1) {
        const std::size_t first = tag.find(';');
        // When the first ";" is missing, second stays npos and the Tag is refused.
        const std::size_t second =
            first == std::string_view::npos ? first : tag.find(';', first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        const auto reps =
            wholeCount(numberAtStart(tag.substr(0, first)), 1, maxRepsFor(size.maxRows));
        const auto a = wholeCount(numberAtStart(tag.substr(first + 1, second - first - 1)), 1,
                                  kMaxDialogLevels);
        const auto b = wholeCount(numberAtStart(tag.substr(second + 1)), 1, kMaxDialogLevels);
        if (!reps || !a || !b) return std::nullopt;
        c.reps = *reps;
        c.levelsA = *a;
        c.levelsB = *b;
    } else {
        // "실험  3": the replicate number stands after the word and its blank.
        constexpr std::size_t kWordBytes = std::string_view("실험").size();
        // A label no longer than the word leaves an empty text, which wholeCount then refuses.
        const std::string_view number =
            lastReplicateLabel.size() > kWordBytes ? lastReplicateLabel.substr(kWordBytes) : "";
        const auto reps = wholeCount(numberAtStart(number), 1, maxRepsFor(size.maxRows));
        // wholeCount guarantees reps >= 1, so the modulo never divides by zero. With 5 data rows
        // and 2 replicates, 5 % 2 != 0 and the sheet is refused.
        if (!reps || dataRows % *reps != 0) return std::nullopt;
        c.reps = *reps;
        c.levelsA = size.maxCols;
        // With 6 data rows and 3 replicates there are 2 levels of B.
        c.levelsB = dataRows / *reps;
        c.tagRebuilt = true;
        if (c.levelsA < 1 || c.levelsA > kMaxDialogLevels || c.levelsB < 1 ||
            c.levelsB > kMaxDialogLevels)
            return std::nullopt;
    }
    // The B levels times the replicates must fill the data rows exactly: " 2; 2; 2" on 5 rows
    // gives 2 * 2 = 4 = 5 - 1.
    if (c.levelsA != size.maxCols ||
        static_cast<long long>(c.levelsB) * c.reps != static_cast<long long>(dataRows))
        return std::nullopt;
    return c;
}

std::optional<FactorialCounts> factorialCounts(std::string_view tag, SheetSize size) {
    FactorialCounts c;
    if (!tag.empty()) {
        // "n; k" with k of one digit: k is the last character, n stands
        // before the ";" (the text before the last two characters).
        const std::size_t semi = tag.rfind(';');
        // "3" has no ";" and fewer than three characters, so it is refused.
        if (semi == std::string_view::npos || tag.size() < 3) return std::nullopt;
        // Only blanks may stand between the ";" and the last character: " 2; 3" passes, and "12;3"
        // has nothing there.
        for (std::size_t i = semi + 1; i + 1 < tag.size(); ++i)
            if (tag[i] != ' ') return std::nullopt;
        // Reading "12;3": reps come from "12" and k from "3". At least two replicates are
        // required.
        const auto reps = wholeCount(numberAtStart(tag.substr(0, semi)), 2, kMaxDialogReps);
        const auto factors =
            wholeCount(numberAtStart(tag.substr(tag.size() - 1)), kMinFactors, kMaxFactors);
        if (!reps || !factors) return std::nullopt;
        c.reps = *reps;
        c.factors = *factors;
    } else {
        c.reps = size.maxCols;
        // 9 rows match 2^3 + 1, so k = 3. 10 rows match no k, factors stays 0, and the sheet is
        // refused.
        for (int k = kMinFactors; k <= kMaxFactors; ++k)
            if (size.maxRows == factorialRows(k)) c.factors = k;
        if (c.factors == 0 || c.reps < 2 || c.reps > kMaxDialogReps) return std::nullopt;
    }
    if (c.reps != size.maxCols || size.maxRows != factorialRows(c.factors)) return std::nullopt;
    return c;
}

std::optional<int> dialogCount(std::string_view text, int min, int max) {
    const std::optional<double> v = numtext::parseNumber(text);
    if (!v) return std::nullopt;
    // "2.0" parses to 2 and passes, while "2.5" fails the whole-number test.
    return wholeCount(*v, min, max);
}

}  // namespace tarvo::doe
