/*
 * Tests member-name encoding, the archive format and the document round trip. They use a StandIn
 * window whose parts are set by hand and a store that records every part list it is asked to
 * parse. Each DocumentFile test registers that store again with its own record vector before it
 * builds. Documents are built with buildDocument or raw buildArchive, inspected with readArchive
 * and read back with parseDocument, checking order, naming, skipped kinds, refused members and the
 * shared unpack budget.
 */
#include "app/document/document_file.h"

#include <gtest/gtest.h>

#include "app/document/document_archive.h"
#include "app/document/member_name.h"
#include "app/shell/child_window.h"

namespace tarvo::document {
namespace {

// Every caption, whether empty, slashed, tabbed or non-ASCII, must encode without separators,
// colons, tabs or newlines, decode to itself, and survive a whole member name built for kind 5.
TEST(MemberName, CaptionsSurviveEncoding) {
    for (const char* caption :
         {"WorkSheet 1", "a/b:c\\d", "100% 완료", "x*y?\"<>|", "탭\t줄\n", " 공백 ", ""}) {
        SCOPED_TRACE(caption);
        const QString c = QString::fromUtf8(caption);
        const QString encoded = encodeCaption(c);
        for (const char* forbidden : {"/", "\\", ":", "\t", "\n"})
            EXPECT_FALSE(encoded.contains(QString::fromUtf8(forbidden)));
        EXPECT_EQ(decodeCaption(encoded), c);
        const auto parsed =
            parseMemberName(memberName(5, c, QStringLiteral("ABCD1234"), QStringLiteral(".tmp")));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->kind, 5);
        EXPECT_EQ(parsed->caption, c);
    }
    // A stray "%" read from a file is kept as it stands.
    EXPECT_EQ(decodeCaption(QStringLiteral("50%x%4")), QStringLiteral("50%x%4"));
}

// Each entry pairs a name with whether parseMemberName accepts it and, if so, the caption it
// yields.
TEST(MemberName, RefusesNamesThatCouldNameAPath) {
    const struct {
        const char* name;
        bool valid;
        const char* caption;
    } cases[] = {
        {"4WorkSheet 1ABCD1234.tmp", true, "WorkSheet 1"},
        {"1ABCD1234.oc2", true, ""},  // exactly 13 characters: empty caption
        {"1BCD1234.oc2", false, ""},
        {"XWorkSheet 1ABCD1234.tmp", false, ""},
        {"4../../etc/passwdABCD1234.tmp", false, ""},
        {"4..\\..\\boot.iniABCD1234.tmp", false, ""},
        {"/4WorkSheetABCD1234.tmp", false, ""},
        {"4Work\x01SheetABCD1234.tmp", false, ""},
        {"", false, ""},
    };
    // A name one character short of the two valid forms, a non-digit kind, a leading slash, ".."
    // segments with either separator or a control character are all refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseMemberName(QString::fromUtf8(c.name));
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (parsed) {
            EXPECT_EQ(parsed->caption, QString::fromUtf8(c.caption));
        }
    }
}

// Three members come back in reverse order with data intact, the 100000-byte member and the empty
// one included.
TEST(Archive, ListsMembersNewestFirstAndRefusesDamage) {
    const std::vector<ArchiveMember> members = {
        {"first", "1"}, {"second", QByteArray(100000, 'x')}, {"셋째", ""}};
    const auto bytes = buildArchive(members);
    ASSERT_TRUE(bytes.has_value());
    const auto back = readArchive(*bytes);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ((*back)[0].name, QStringLiteral("셋째"));
    EXPECT_EQ((*back)[1].data, members[1].data);
    EXPECT_EQ((*back)[2].name, QStringLiteral("first"));

    // A copy with bits of one byte flipped, joined below by empty input, a truncated half and
    // plain text, must each be refused with a reason.
    QByteArray flipped = *bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);
    for (const QByteArray& bad :
         {QByteArray(), bytes->left(bytes->size() / 2), flipped, QByteArray("not an archive")}) {
        QString error;
        EXPECT_FALSE(readArchive(bad, &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
    // Two members of one name cannot be built into an archive.
    EXPECT_FALSE(buildArchive({{"same", "a"}, {"same", "b"}}).has_value());
}

// A window of our own standing in for a result window: its parts are
// whatever it was given.
class StandIn : public ChildWindow {
public:
    // What save returns for this window, set directly by each test.
    std::vector<QByteArray> parts;
};

// save returns a StandIn's parts unchanged; parse refuses empty parts or a first part "bad" and
// otherwise appends the parts to *parsed, so a test sees what reached the store and in which
// order.
WindowStore standInStore(std::vector<std::vector<QByteArray>>* parsed) {
    WindowStore store;
    store.save = [](ChildWindow& w, QString*) -> std::optional<std::vector<QByteArray>> {
        return static_cast<StandIn&>(w).parts;
    };
    store.parse = [parsed](const std::vector<QByteArray>& parts,
                           QString* error) -> std::optional<WindowBuilder> {
        if (parts.empty() || parts.front() == "bad") {
            if (error) *error = QStringLiteral("bad part");
            return std::nullopt;
        }
        parsed->push_back(parts);
        // The builder makes no window; parseDocument only stores it, so these tests never run it.
        return WindowBuilder(
            [](TarvoMainMDI&, WindowKind, const QString&) -> ChildWindow* { return nullptr; });
    };
    return store;
}

TEST(DocumentFile, StoresEachKindByItsLayoutAndSkipsTheOthers) {
    std::vector<std::vector<QByteArray>> parsed;
    ASSERT_TRUE(registerWindowStore(WindowKind::BothCharts, standInStore(&parsed)));
    ASSERT_TRUE(registerWindowStore(WindowKind::TableOnly, standInStore(&parsed)));
    // registerWindowStore refuses kind 3, one of the kinds documents do not keep.
    EXPECT_FALSE(registerWindowStore(static_cast<WindowKind>(3), standInStore(&parsed)));

    StandIn table, control, abandoned, kindThree;
    table.setKind(WindowKind::TableOnly);
    table.setCaption(QStringLiteral("기술통계"));
    table.parts = {"grid"};
    control.setKind(WindowKind::BothCharts);
    control.setCaption(QStringLiteral("X-R 관리도 1/2"));
    control.parts = {"upper", "lower", "grid"};
    abandoned.setKind(WindowKind::Abandoned);
    kindThree.setKind(static_cast<WindowKind>(3));

    QString error;
    // The Abandoned and kind 3 windows are skipped, leaving table and control, so storedWindows is
    // 2.
    const auto built = buildDocument({&table, &abandoned, &control, &kindThree}, &error);
    ASSERT_TRUE(built.has_value()) << error.toStdString();
    EXPECT_EQ(built->storedWindows, 2);

    // The archive lists the window stored last first; the nested member lists
    // its grid, then the lower chart, then the upper chart.
    const auto members = readArchive(built->bytes);
    ASSERT_TRUE(members.has_value());
    ASSERT_EQ(members->size(), 2u);
    // Control was saved last so it is listed first; its name is kind digit 5, then the caption
    // with "/" encoded as "%2F".
    EXPECT_TRUE((*members)[0].name.startsWith(QStringLiteral("5X-R 관리도 1%2F2")));
    // The table's member begins with kind digit 0.
    EXPECT_TRUE((*members)[1].name.startsWith(QStringLiteral("0기술통계")));
    const auto inner = readArchive((*members)[0].data);
    ASSERT_TRUE(inner.has_value());
    ASSERT_EQ(inner->size(), 3u);
    EXPECT_EQ((*inner)[0].data, "grid");
    EXPECT_EQ((*inner)[1].data, "lower");
    EXPECT_EQ((*inner)[2].data, "upper");
    EXPECT_TRUE((*inner)[2].name.contains(
        QStringLiteral("1%2F21")));  // the upper chart's "1" before the stem

    // Reading back keeps the listing order, so control comes first, and its store receives its
    // parts in layout order again.
    const auto windows = parseDocument(built->bytes, &error);
    ASSERT_TRUE(windows.has_value()) << error.toStdString();
    ASSERT_EQ(windows->size(), 2u);
    EXPECT_EQ((*windows)[0].kind, WindowKind::BothCharts);
    EXPECT_EQ((*windows)[0].caption, QStringLiteral("X-R 관리도 1/2"));
    EXPECT_EQ((*windows)[1].caption, QStringLiteral("기술통계"));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0], (std::vector<QByteArray>{"upper", "lower", "grid"}));

    // A stored kind nobody can store refuses the whole document.
    StandIn design;
    // DesignSheet has a layout but no store in this test, so this one window refuses the whole
    // document even beside a storable table.
    design.setKind(WindowKind::DesignSheet);
    EXPECT_FALSE(buildDocument({&table, &design}, &error).has_value());
    // A document of only skipped windows builds successfully, with empty bytes.
    EXPECT_TRUE(buildDocument({&abandoned}, &error)->bytes.isEmpty());
}

TEST(DocumentFile, WindowsOfOneKindAndCaptionStayApart) {
    std::vector<std::vector<QByteArray>> parsed;
    registerWindowStore(WindowKind::TableOnly, standInStore(&parsed));
    StandIn a, b;
    // Same kind and caption; only the parts differ.
    for (StandIn* w : {&a, &b}) {
        w->setKind(WindowKind::TableOnly);
        w->setCaption(QStringLiteral("기술통계"));
    }
    a.parts = {"first"};
    b.parts = {"second"};
    const auto built = buildDocument({&a, &b});
    ASSERT_TRUE(built.has_value());
    const auto members = readArchive(built->bytes);
    ASSERT_EQ(members->size(), 2u);
    // The shared stem set keeps the two names apart, so buildArchive does not refuse them as
    // duplicates.
    EXPECT_NE((*members)[0].name, (*members)[1].name);
    ASSERT_EQ(parseDocument(built->bytes)->size(), 2u);
    // b, saved second, is listed and parsed first.
    EXPECT_EQ(parsed, (std::vector<std::vector<QByteArray>>{{"second"}, {"first"}}));
}

TEST(DocumentFile, OnlyChartOnlyWindowsLoseTheirOuterSpaces) {
    std::vector<std::vector<QByteArray>> parsed;
    registerWindowStore(WindowKind::TableOnly, standInStore(&parsed));
    registerWindowStore(WindowKind::ChartOnly, standInStore(&parsed));
    StandIn chart, table;
    chart.setKind(WindowKind::ChartOnly);
    table.setKind(WindowKind::TableOnly);
    for (StandIn* w : {&chart, &table}) {
        // Spaces on both sides, so any trimming shows.
        w->setCaption(QStringLiteral("  산점도 "));
        w->parts = {"x"};
    }
    const auto windows = parseDocument(buildDocument({&chart, &table})->bytes);
    ASSERT_EQ(windows->size(), 2u);
    // The table, saved last, comes first with its spaces; the ChartOnly window lost them when its
    // member name was made.
    EXPECT_EQ((*windows)[0].caption, QStringLiteral("  산점도 "));
    EXPECT_EQ((*windows)[1].caption, QStringLiteral("산점도"));
    // A one-part ChartOnly member takes the extension from its layout.
    EXPECT_TRUE(
        readArchive(buildDocument({&chart})->bytes)->front().name.endsWith(QStringLiteral(".oc2")));
}

TEST(DocumentFile, RefusesADocumentWithAnyBadMember) {
    std::vector<std::vector<QByteArray>> parsed;
    registerWindowStore(WindowKind::TableOnly, standInStore(&parsed));
    registerWindowStore(WindowKind::BothCharts, standInStore(&parsed));
    // Makes a nested archive of n one-byte parts for cases that need a multi-part member.
    const auto nested = [](int n) {
        std::vector<ArchiveMember> inner;
        for (int i = 0; i < n; ++i) inner.push_back({QStringLiteral("part%1").arg(i), "x"});
        return *buildArchive(inner);
    };
    const struct {
        const char* what;
        std::vector<ArchiveMember> members;
        bool ok;
        std::size_t windows;
    } cases[] = {
        {"kinds 3 and 9 rebuild nothing",
         {{"3chartABCD1234.tmp", "x"}, {"9ABCD1234.tmp", "x"}, {"0tABCD1234.tmp", "g"}},
         true,
         1},
        {"a path for a name", {{"0../escapeABCD1234.tmp", "g"}}, false, 0},
        {"no kind digit", {{"Xtable  ABCD1234.tmp", "g"}}, false, 0},
        {"a damaged part", {{"0tableABCD1234.tmp", "bad"}}, false, 0},
        {"a nested member of too few parts", {{"5chartABCD1234.tmp", nested(2)}}, false, 0},
        {"a nested member that is no archive", {{"5chartABCD1234.tmp", "plain"}}, false, 0},
        {"no store for the kind", {{"8designABCD1234.tmp", "g"}}, false, 0},
    };
    // Each case packs its members with no store involved and expects acceptance with the given
    // window count, or refusal; the first case keeps only the kind 0 member, and each refusal
    // comes from one bad member.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = *buildArchive(c.members);
        QString error;
        const auto windows = parseDocument(bytes, &error);
        ASSERT_EQ(windows.has_value(), c.ok) << error.toStdString();
        if (windows) {
            EXPECT_EQ(windows->size(), c.windows);
        }
    }
    // Bytes that are no whole archive are refused as well.
    EXPECT_FALSE(parseDocument(QByteArray("PK\x03\x04 but not really")).has_value());
}

}  // namespace
}  // namespace tarvo::document

namespace tarvo::document {
namespace {

TEST(DocumentFile, OneUnpackBudgetPaysForTheWholeDocument) {
    // The budget grows with the file, up to the archive limit.
    const struct {
        qint64 file, budget;
    } budgets[] = {{0, qint64(64) << 20},
                   {1000, (qint64(64) << 20) + 1100 * 1000},
                   {100 * 1024, (qint64(64) << 20) + 1100 * 100 * 1024},
                   {qint64(1) << 20, kMaxArchiveBytes},
                   {qint64(100) << 20, kMaxArchiveBytes}};
    // Worked value: a 1000-byte file gets 64 MiB plus 1100 bytes for each of its bytes, 67,108,864
    // + 1,100,000 = 68,208,864; at 1 MiB that sum is above kMaxArchiveBytes, so the limit is
    // returned.
    for (const auto& b : budgets) EXPECT_EQ(documentBudget(b.file).left(), b.budget) << b.file;

    // A document of a few kilobytes whose nested member holds three parts of
    // 40 MB of zeros each: refused for its size before the parts are made,
    // although each archive alone stays within its own limits.
    std::vector<std::vector<QByteArray>> parsed;
    registerWindowStore(WindowKind::BothCharts, standInStore(&parsed));
    // 40 << 20 bytes is 40 MiB; three such parts inflate to 120 MiB from one nested member.
    const QByteArray zeros(40 << 20, '\0');
    const QByteArray inner = *buildArchive({{"a", zeros}, {"b", zeros}, {"c", zeros}});
    const QByteArray bomb = *buildArchive({{"5chartABCD1234.tmp", inner}});
    // Zeros compress well, so the whole document stays under 200 KiB.
    ASSERT_LT(bomb.size(), 200 * 1024);
    QString error;
    // The outer and inner reads draw on one budget sized for this small file, and the inner parts
    // overrun it.
    EXPECT_FALSE(parseDocument(bomb, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("too much"))) << error.toStdString();
    // The store was never called: the refusal came while unpacking, before any part reached parse.
    EXPECT_TRUE(parsed.empty());
    // The same parts in a document of their own size open.
    UnpackBudget ample(kMaxArchiveBytes);
    // With a budget as large as the archive limit the inner archive reads, so the refusal above
    // comes from the shared budget and not from the archive itself.
    EXPECT_TRUE(readArchive(inner, ample).has_value());
}

}  // namespace
}  // namespace tarvo::document
