/*
 * Turns a Gage R&R design into sheet texts and a Tag, and reads a stored sheet back into a design
 * that matches it. gageTag writes r, p and o through doe::designTag and adds the tolerance when it
 * is known. gageSheetDesign parses that Tag with splitFields and wholeNumberIn, or rebuilds the
 * numbers from the sheet's size and its last replicate label, then checks them against the sheet.
 * The dialog checks replicateCount and toleranceValue use the same ranges the sheet reader does.
 */
#include "app/msa/gage_design_numbers.h"

#include <cmath>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo::msa {

namespace {

constexpr std::string_view kReplicateWord = "측정 반복";
// Fields of the Tag: r, p, o and the tolerance.
constexpr std::size_t kCountFields = 3;
constexpr std::size_t kToleranceField = 3;

// Splits at every ';' without trimming and keeps empty fields, so "3;;5" gives three fields and a
// tag without ';' gives one; the last field runs to the end because substr takes npos as the rest
// of the view.
std::vector<std::string_view> splitFields(std::string_view tag) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t semi = tag.find(';', from);
        fields.push_back(tag.substr(from, semi == std::string_view::npos ? semi : semi - from));
        if (semi == std::string_view::npos) return fields;
        from = semi + 1;
    }
}

// The replicate number of a label "측정 반복  3"; nothing for another text.
std::optional<int> replicateOfLabel(std::string_view label) {
    // Only the prefix is compared, and substr clamps, so a shorter label just fails to match; the
    // leading number of the rest must be a whole count from kMinReps to kMaxReps.
    if (label.substr(0, kReplicateWord.size()) != kReplicateWord) return std::nullopt;
    return wholeNumberIn(numtext::leadingNumber(label.substr(kReplicateWord.size())), kMinReps,
                         kMaxReps);
}

}  // namespace

std::string partHeader(int part) { return "부품 " + doe::SignedNumberText(part); }

std::string operatorHeader(int op) {
    if (op < 1 || op > kMaxOperators) return {};
    // Operators are lettered from 'A' (op 3 gives "측정자 C"); kMaxOperators of 10 keeps the letter
    // within 'A' to 'J', and any op outside 1 to 10 gives an empty text.
    return "측정자 " + std::string(1, static_cast<char>('A' + op - 1));
}

std::string replicateHeader(int replicate) {
    return std::string(kReplicateWord) + " " + doe::SignedNumberText(replicate);
}

std::string gageTag(const GageDesignNumbers& design) {
    std::string tag = doe::designTag({design.reps, design.parts, design.operators});
    if (design.tolerance) tag += ";" + doe::SignedNumberText(*design.tolerance);
    return tag;
}

std::optional<GageSheetDesign> gageSheetDesign(std::string_view tag, doe::SheetSize size,
                                               std::string_view lastReplicateLabel) {
    GageSheetDesign design;
    GageDesignNumbers& n = design.numbers;
    // The label is read in both branches, because even a parsed Tag must agree with the label's
    // replicate count in the final check.
    const std::optional<int> labelReps = replicateOfLabel(lastReplicateLabel);
    if (!labelReps) return std::nullopt;
    // A Tag of zero or one character counts as absent and the design is rebuilt; any longer Tag
    // must parse or the sheet is refused.
    if (tag.size() > 1) {
        const std::vector<std::string_view> fields = splitFields(tag);
        // Fewer than three fields is refused; fields after the tolerance are ignored.
        if (fields.size() < kCountFields) return std::nullopt;
        const auto reps = wholeNumberIn(numtext::leadingNumber(fields[0]), kMinReps, kMaxReps);
        const auto parts = wholeNumberIn(numtext::leadingNumber(fields[1]), kMinParts, kMaxParts);
        const auto ops =
            wholeNumberIn(numtext::leadingNumber(fields[2]), kMinOperators, kMaxOperators);
        if (!reps || !parts || !ops) return std::nullopt;
        n.reps = *reps;
        n.parts = *parts;
        n.operators = *ops;
        // A tolerance that is missing or not above 0 is unknown: asked for,
        // never replaced by another sheet's.
        if (fields.size() > kToleranceField) n.tolerance = toleranceValue(fields[kToleranceField]);
    } else {
        // The last row is the button row, so data rows are maxRows - 1; for example a 10-column,
        // 10-row sheet whose last label says 3 gives 9 data rows, 9 / 3 = 3 operators and 10
        // parts.
        const int dataRows = size.maxRows - 1;
        if (dataRows < 1 || dataRows % *labelReps != 0) return std::nullopt;
        const auto parts = wholeNumberIn(size.maxCols, kMinParts, kMaxParts);
        const auto ops = wholeNumberIn(dataRows / *labelReps, kMinOperators, kMaxOperators);
        if (!parts || !ops) return std::nullopt;
        n.reps = *labelReps;
        n.parts = *parts;
        n.operators = *ops;
        design.tagRebuilt = true;
    }
    // The cells read are the sheet's: the design must describe it.
    if (n.parts != size.maxCols || n.reps * n.operators + 1 != size.maxRows || n.reps != *labelReps)
        return std::nullopt;
    return design;
}

std::optional<int> wholeNumberIn(double v, int min, int max) {
    // NaN, infinity, fractions and values outside min to max are refused before the cast, so the
    // cast to int cannot overflow.
    if (!std::isfinite(v) || v != std::floor(v) || v < min || v > max) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> replicateCount(std::string_view text) {
    return doe::dialogCount(text, kMinReps, kMaxReps);
}

std::optional<double> toleranceValue(std::string_view text) {
    const std::optional<double> v = numtext::parseNumber(text);
    // !(*v > 0) also refuses NaN, and infinity is refused by the isfinite test.
    if (!v || !(*v > 0) || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace tarvo::msa
