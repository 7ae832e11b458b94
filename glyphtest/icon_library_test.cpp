// The icon file reader on small resource libraries made for these tests
// (testing/fixtures/icons, with the script that makes them) and on damaged
// copies of them.
#include "glyphtest/icon_library.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <random>

#include "glyphtest/icon_image.h"
#include "glyphtest/pe_resources.h"

namespace glyphtest {
namespace {

QString fixturePath(const char* name) {
    return qEnvironmentVariable("TARVO_FIXTURES") + QStringLiteral("/icons/") +
           QString::fromLatin1(name);
}

// A fixture that cannot be read records a non-fatal failure and yields no bytes, so the test goes
// on with an empty buffer.
std::vector<std::uint8_t> fixtureBytes(const char* name) {
    QFile f(fixturePath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << name;
        return {};
    }
    const QByteArray data = f.readAll();
    return {data.begin(), data.end()};
}

// The picture an icon identifier shows, as the viewer asks for it.
QImage iconOf(const PeResources& pe, std::uint16_t id) {
    // The same chain as IconLibrary::icon, run on a PeResources built from bytes, so damaged
    // buffers can be tried without writing files.
    const auto group = pe.find(kResourceGroupIcon, id);
    if (!group) return {};
    const auto entries = parseGroupIcon(*group);
    if (!entries) return {};
    const auto chosen = chooseGroupEntry(*entries);
    if (!chosen) return {};
    const auto image = pe.find(kResourceIcon, (*entries)[*chosen].iconId);
    return image ? decodeIconImage(*image) : QImage();
}

// Every identifier of the fixtures and a few around them.
constexpr std::uint16_t kProbedIds[] = {0,   1,   2,   100, 101, 102, 103, 104,
                                        105, 106, 107, 108, 109, 110, 111, 65535};

// The pictures are dropped: the damage tests only need every look-up and decode path run on broken
// data without crashing.
void showEveryIcon(const PeResources& pe) {
    for (std::uint16_t id : kProbedIds) (void)iconOf(pe, id);
}

// Each fixture image is transparent in its top-left quadrant, colour A in the
// rest of the top half and colour B in the bottom half.
struct IconCase {
    std::uint16_t id;
    QSize size;
    QRgb top;
    // Colour B; the whole QRgb is compared, alpha included, so case 107 also checks its
    // half-transparent bottom.
    QRgb bottom;
};

// One case per numbered icon group of the fixtures; the trailing comments name the format of the
// image that gets chosen.
const IconCase kIconCases[] = {
    // five images; the first size (32) and then the depth nearest 32 bits win
    {101, {32, 32}, qRgb(0, 0, 200), qRgb(200, 0, 200)},
    {102, {32, 32}, qRgb(255, 255, 255), qRgb(0, 0, 0)},              // 1 bit
    {103, {15, 15}, qRgb(255, 0, 0), qRgb(0, 0, 255)},                // 4 bits, 10 colours
    {104, {48, 48}, qRgb(12, 34, 56), qRgb(78, 90, 123)},             // 8 bits
    {105, {24, 24}, qRgb(255, 132, 0), qRgb(0, 255, 255)},            // 16 bits, 5-5-5
    {106, {22, 22}, qRgb(10, 20, 30), qRgb(200, 150, 100)},           // 24 bits, padded rows
    {107, {32, 32}, qRgba(1, 2, 3, 255), qRgba(100, 110, 120, 128)},  // 32 bits with alpha
    {108, {32, 32}, qRgb(50, 60, 70), qRgb(70, 60, 50)},              // 32 bits, mask only
    {109, {256, 256}, qRgb(0, 128, 255), qRgb(255, 255, 0)},          // PNG
    {110, {16, 16}, qRgb(3, 3, 3), qRgb(4, 4, 4)},                    // the Korean one
    {111, {16, 16}, qRgb(90, 0, 0), qRgb(0, 90, 0)},                  // the first, small entry
};

class FixtureLibrary : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureLibrary, ShowsEachIconWithItsColoursRowOrderAndTransparency) {
    const PeResources pe(fixtureBytes(GetParam()));
    ASSERT_EQ(pe.status(), PeResources::Status::Ok);
    // True for icons64.dll alone, since strcmp gives 0 on a match: only that fixture must be
    // PE32+.
    EXPECT_EQ(pe.layout().pe32Plus, std::strcmp(GetParam(), "icons64.dll") == 0);
    for (const IconCase& c : kIconCases) {
        SCOPED_TRACE(c.id);
        const QImage icon = iconOf(pe, c.id);
        ASSERT_EQ(icon.size(), c.size);
        const int w = c.size.width();
        const int h = c.size.height();
        // For 32 x 32, (0,0) and (15,15) must be transparent, (31,0) and (16,15) colour A, (0,31)
        // and (31,16) colour B. Probes beside the middle lines catch images stored upside down or
        // shifted; the odd 15 x 15 case puts them at (6,6), (7,6) and (14,7).
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(w / 2 - 1, h / 2 - 1)), 0);
        EXPECT_EQ(icon.pixel(w - 1, 0), c.top);
        EXPECT_EQ(icon.pixel(w / 2, h / 2 - 1), c.top);
        EXPECT_EQ(icon.pixel(0, h - 1), c.bottom);
        EXPECT_EQ(icon.pixel(w - 1, h / 2), c.bottom);
    }
}

TEST_P(FixtureLibrary, IdentifiersWithoutAnIconGroupShowNothing) {
    const PeResources pe(fixtureBytes(GetParam()));
    // 1 and 2 are image resources, not groups; the named group has no number.
    for (std::uint16_t id : {0, 1, 2, 100, 112, 65535}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(iconOf(pe, id).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, FixtureLibrary,
                         ::testing::Values("icons32.dll", "icons64.dll"));

// Entries are given as width, height, bit count and icon id, with the expected index. In the first
// case the first entry fixes 32 x 32, so the 16 x 16 one is out and the 32-bit entry at index 2
// beats depths 4 and 8. In the second case the 32-bit entry loses because it is not 16 x 16.
TEST(ChooseGroupEntry, FirstEntrysSizeThenNearestDepth) {
    using E = GroupIconEntry;
    const struct {
        std::vector<GroupIconEntry> entries;
        std::optional<std::size_t> chosen;
    } cases[] = {
        {{E{32, 32, 4, 1}, E{32, 32, 8, 2}, E{32, 32, 32, 3}, E{16, 16, 32, 4}}, 2},
        {{E{16, 16, 8, 1}, E{32, 32, 32, 2}}, 0},
        {{E{48, 48, 24, 1}, E{48, 48, 24, 2}}, 0},  // the first of equals
        {{E{48, 32, 4, 1}, E{48, 48, 32, 2}}, 0},   // width and height both count
        {{E{256, 256, 32, 1}, E{16, 16, 32, 2}}, 0},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(chooseGroupEntry(c.entries), c.chosen);
}

// After the 6-byte header each entry is width, height, colour count, reserved, planes, bit count,
// a 4-byte size and the id: 14 bytes, 20 in all.
TEST(ParseGroupIcon, RejectsWhatIsNoIconGroup) {
    // header: reserved 0, type 1, one entry of 256 x 256 (stored as 0), 32 bits, id 7
    const std::vector<std::uint8_t> good = {0, 0, 1,  0, 1,    0, 0, 0, 0, 0,
                                            1, 0, 32, 0, 0x10, 0, 0, 0, 7, 0};
    const auto entries = parseGroupIcon(good);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].width, 256);
    EXPECT_EQ((*entries)[0].bitCount, 32);
    EXPECT_EQ((*entries)[0].iconId, 7);

    // Each bad copy changes one thing: type 2 (a cursor group), a count of 2 or 65535 with room
    // for one entry, the last byte cut, or only 3 header bytes. Each must be rejected rather than
    // read past the end.
    auto cursor = good;
    cursor[2] = 2;
    auto tooMany = good;
    tooMany[4] = 2;
    auto huge = good;
    huge[4] = huge[5] = 0xFF;
    for (const auto& bad :
         {cursor, tooMany, huge, std::vector<std::uint8_t>(good.begin(), good.end() - 1),
          std::vector<std::uint8_t>{0, 0, 1}})
        EXPECT_FALSE(parseGroupIcon(bad));
}

// --- damaged files -----------------------------------------------------------

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(v >> (8 * i));
}

// The top byte is widened to 32 bits before its shift; the other bytes, promoted to int, stay
// below the sign bit.
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
           (std::uint32_t{b.at(at + 3)} << 24);
}

// Places in the sound 32-bit fixture that the damage is done at.
struct Places {
    std::size_t optionalHeader, resourceSection, root;
    std::size_t groupTypeEntry;  // the root's entry for the icon groups
    std::size_t group101Entry;   // the icon groups' entry for 101
    std::size_t group102Data;    // the data entry of group 102
    std::size_t group102;        // its directory
    std::size_t image102;        // its bitmap
};

// A directory has a 16-byte header whose named and id entry counts sit at +12 and +14. Its 8-byte
// entries follow, each starting with the name or id. Returns the entry's offset, or 0 after
// recording a failure.
std::size_t entryFor(const std::vector<std::uint8_t>& b, std::size_t dir, std::uint32_t id) {
    const std::size_t count =
        (b.at(dir + 12) | b.at(dir + 13) << 8) + (b.at(dir + 14) | b.at(dir + 15) << 8);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = dir + 16 + 8 * i;
        if (get32(b, at) == id) return at;
    }
    ADD_FAILURE() << "no entry " << id;
    return 0;
}

Places placesIn(const std::vector<std::uint8_t>& b) {
    const PeResources pe(b);
    Places p{};
    p.optionalHeader = pe.layout().peHeader + 24;
    for (std::size_t i = 0; i < pe.layout().sectionCount; ++i) {
        const std::size_t at = pe.layout().sectionTable + 40 * i;
        if (std::memcmp(&b.at(at), ".rsrc", 5) == 0) p.resourceSection = at;
    }
    p.root = *pe.layout().resourceRoot;
    // An entry's second word leads to its subdirectory; the top bit marks it as one and is masked
    // off, leaving an offset from the root.
    auto sub = [&](std::size_t entry) { return p.root + (get32(b, entry + 4) & 0x7FFFFFFF); };
    p.groupTypeEntry = entryFor(b, p.root, kResourceGroupIcon);
    p.group101Entry = entryFor(b, sub(p.groupTypeEntry), 101);
    const std::size_t languages = sub(entryFor(b, sub(p.groupTypeEntry), 102));
    // The language directory's first entry sits right after its 16-byte header; its second word is
    // the data entry's offset from the root.
    p.group102Data = p.root + get32(b, languages + 16 + 4);
    p.group102 = pe.locate(kResourceGroupIcon, 102)->offset;
    p.image102 =
        pe.locate(kResourceIcon, (*parseGroupIcon(*pe.find(kResourceGroupIcon, 102)))[0].iconId)
            ->offset;
    return p;
}

TEST(DamagedLibrary, TruncatedFilesAreReadWithoutHarm) {
    for (const char* name : {"icons32.dll", "icons64.dll"}) {
        const auto whole = fixtureBytes(name);
        // Every length through the headers, the directory tree and the first
        // images, then lengths that cut the images apart at varied places.
        const std::size_t everyByte = placesIn(whole).root + 0x800;
        for (std::size_t n = 0; n < whole.size(); n += n < everyByte ? 1 : 61) {
            const PeResources pe(std::vector<std::uint8_t>(
                whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
            // Below 64 bytes even the DOS header, whose word at 0x3C points to the PE header, is
            // incomplete.
            if (n < 64) EXPECT_EQ(pe.status(), PeResources::Status::NotPe);
            showEveryIcon(pe);
        }
    }
}

TEST(DamagedLibrary, OffsetsCountsAndLoopsOutsideTheFile) {
    const auto sound = fixtureBytes("icons32.dll");
    const Places p = placesIn(sound);
    using S = PeResources::Status;
    // The PE offsets used: the file header keeps the section count 18 bytes and the
    // optional-header size 4 bytes before the optional header, which begins with its magic. In
    // PE32 the data directories start 96 bytes in, so +16 is the resource directory's address. A
    // section header keeps its raw size at +16 and its file offset at +20, and a directory keeps
    // its named and id counts at +12 and +14.
    const struct {
        const char* what;
        // A group directory keeps its count at +4 and its first entry's image id at 6 + 12. A
        // bitmap header keeps its size at +0, width +4, height +8, bit count +14, compression +16
        // and colours used +32. An entry word of 0x80000000 is a subdirectory at offset 0, the
        // root itself, which makes a loop.
        std::function<void(std::vector<std::uint8_t>&)> damage;
        S status;
        // Damage under one group must hide only that icon: 101's broken branch leaves 102 showing
        // and the reverse, while a raw size running past the file still parses with both shown.
        bool shows101, shows102;
    } cases[] = {
        {"PE header past the end", [](auto& b) { put32(b, 0x3C, 0xFFFFFFF0); }, S::NotPe, false,
         false},
        {"PE header at the last bytes",
         [](auto& b) { put32(b, 0x3C, static_cast<std::uint32_t>(b.size() - 2)); }, S::NotPe, false,
         false},
        {"optional header longer than the file",
         [&](auto& b) { put16(b, p.optionalHeader - 4, 0xFFFF); }, S::NotPe, false, false},
        {"unknown optional header", [&](auto& b) { put16(b, p.optionalHeader, 0x1234); }, S::NotPe,
         false, false},
        {"65535 sections", [&](auto& b) { put16(b, p.optionalHeader - 18, 0xFFFF); }, S::NotPe,
         false, false},
        {"resource section past the end",
         [&](auto& b) { put32(b, p.resourceSection + 20, 0xFFFFFF00); }, S::BadResources, false,
         false},
        {"resource section longer than the file",
         [&](auto& b) { put32(b, p.resourceSection + 16, 0xFFFFFFFF); }, S::Ok, true, true},
        {"resource directory outside every section",
         [&](auto& b) { put32(b, p.optionalHeader + 96 + 16, 0x7FFFFFFF); }, S::BadResources, false,
         false},
        {"root claims 65535 entries", [&](auto& b) { put16(b, p.root + 14, 0xFFFF); }, S::Ok, false,
         false},
        {"root claims 65535 named entries", [&](auto& b) { put16(b, p.root + 12, 0xFFFF); }, S::Ok,
         false, false},
        {"icon groups point back at the root",
         [&](auto& b) { put32(b, p.groupTypeEntry + 4, 0x80000000); }, S::Ok, false, false},
        {"group 101 points back at the root",
         [&](auto& b) { put32(b, p.group101Entry + 4, 0x80000000); }, S::Ok, false, true},
        {"group 101 points past the end",
         [&](auto& b) { put32(b, p.group101Entry + 4, 0xFFFFFFF0); }, S::Ok, false, true},
        {"group 102's data past the end", [&](auto& b) { put32(b, p.group102Data, 0xFFFFFFF0); },
         S::Ok, true, false},
        {"group 102's data 4 GB long", [&](auto& b) { put32(b, p.group102Data + 4, 0xFFFFFFFF); },
         S::Ok, true, false},
        {"group 102 claims 65535 images", [&](auto& b) { put16(b, p.group102 + 4, 0xFFFF); }, S::Ok,
         true, false},
        {"group 102 names a missing image", [&](auto& b) { put16(b, p.group102 + 6 + 12, 999); },
         S::Ok, true, false},
        {"bitmap 2 GB wide", [&](auto& b) { put32(b, p.image102 + 4, 0x7FFFFFFF); }, S::Ok, true,
         false},
        {"bitmap of negative width", [&](auto& b) { put32(b, p.image102 + 4, 0xFFFFFFE0); }, S::Ok,
         true, false},
        {"bitmap 1 GB high", [&](auto& b) { put32(b, p.image102 + 8, 0x7FFFFFFE); }, S::Ok, true,
         false},
        {"bitmap header longer than the image", [&](auto& b) { put32(b, p.image102, 0x7FFFFFFF); },
         S::Ok, true, false},
        {"bitmap of 64 bits a pixel", [&](auto& b) { put16(b, p.image102 + 14, 64); }, S::Ok, true,
         false},
        {"compressed bitmap", [&](auto& b) { put32(b, p.image102 + 16, 1); }, S::Ok, true, false},
        {"bitmap with 4 billion colours", [&](auto& b) { put32(b, p.image102 + 32, 0xFFFFFFFF); },
         S::Ok, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = sound;
        c.damage(bytes);
        const PeResources pe(std::move(bytes));
        EXPECT_EQ(pe.status(), c.status);
        EXPECT_EQ(!iconOf(pe, 101).isNull(), c.shows101);
        EXPECT_EQ(!iconOf(pe, 102).isNull(), c.shows102);
        showEveryIcon(pe);
    }
}

TEST(DamagedLibrary, RandomlyChangedBytesAreReadWithoutHarm) {
    const auto sound = fixtureBytes("icons64.dll");
    const std::size_t headers = placesIn(sound).root + 0x400;  // headers and directory tree
    // A fixed seed makes every run change the same bytes, so a failure can be repeated.
    std::mt19937 random(21);
    for (int round = 0; round < 2000; ++round) {
        auto bytes = sound;
        const int changes = 1 + round % 8;
        for (int i = 0; i < changes; ++i) {
            // Even rounds change only the headers and directory tree, odd rounds any byte; min
            // keeps the span inside a file shorter than that region.
            const std::size_t span =
                round % 2 == 0 ? std::min(headers, bytes.size()) : bytes.size();
            bytes[random() % span] = static_cast<std::uint8_t>(random());
        }
        showEveryIcon(PeResources(std::move(bytes)));
    }
}

// --- the file as the viewer opens it -------------------------------------------

TEST(IconLibrary, OpensTheFileOnceAndSaysWhatIsWrongWithIt) {
    // The directory serves three cases: a text file named like a library, a name with no file, and
    // the directory itself.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile text(dir.filePath(QStringLiteral("icon.dll")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library");
    text.close();
    using S = IconLibrary::State;
    const struct {
        QString path;
        S state;
    } cases[] = {
        {fixturePath("icons32.dll"), S::Ready},
        {dir.filePath(QStringLiteral("missing.dll")), S::Missing},
        {dir.path(), S::Unreadable},  // a folder
        {text.fileName(), S::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const IconLibrary library = IconLibrary::open(c.path);
        EXPECT_EQ(library.state(), c.state);
        // A library that is not Ready keeps no resources, so its icon must be null; a Ready one
        // must show the fixture's group 101.
        EXPECT_EQ(library.icon(101).isNull(), c.state != S::Ready);
    }
}

}  // namespace
}  // namespace glyphtest
