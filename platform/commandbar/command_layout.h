// The stored layout of the main window's command bar: every band and every
// tool placement, in stored order, as constant tables. The command bar
// (command_bar.h) is built from these tables; nothing else defines a menu item.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvo {

enum class BandKind {
    MenuBar,   // a bar of drop-down openers
    DropDown,  // a menu dropped from a menu-bar opener
    SubMenu,   // a menu dropped from a menu item
    Toolbar,
    StatusBar,
    Palette,  // colour tools dropped from a colour opener
    Popup,    // shown at the mouse by code
    Other,    // no tools of its own or a band that hosts a window
};

enum class ToolKind {
    Button,
    Combo,
    TextPane,
    Separator,
    WindowList,    // the list of open child windows
    HostedWindow,  // a whole window docked into a band
};

// Colour as the grid encodes it: red in the low byte, then green, then blue.
constexpr std::int32_t rgbValue(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// DataValue of the palette's "automatic" tool: the cell goes back to the
// default text colour instead of receiving a colour of its own. No real
// colour is negative, so the colour command can tell the two apart.
inline constexpr std::int32_t kAutomaticColour = -1;

struct ToolDef {
    std::string_view name;
    std::string_view caption;  // "&" marks the access letter
    std::string_view tooltip;
    std::string_view description;
    std::string_view category;
    std::string_view subBand;  // the band this tool drops down, if any
    ToolKind kind = ToolKind::Button;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    std::int32_t dataValue = 0;
    std::string_view comboText;  // initial text of a combo tool

    constexpr ToolDef opens(std::string_view band) const {
        ToolDef t = *this;
        t.subBand = band;
        return t;
    }
    constexpr ToolDef storedHidden() const {
        ToolDef t = *this;
        t.visible = false;
        return t;
    }
    constexpr ToolDef storedDisabled() const {
        ToolDef t = *this;
        t.enabled = false;
        return t;
    }
    constexpr ToolDef storedChecked() const {
        ToolDef t = *this;
        t.checked = true;
        return t;
    }
    constexpr ToolDef combo(std::string_view initialText) const {
        ToolDef t = *this;
        t.kind = ToolKind::Combo;
        t.comboText = initialText;
        return t;
    }
    constexpr ToolDef textPane() const {
        ToolDef t = *this;
        t.kind = ToolKind::TextPane;
        return t;
    }
    constexpr ToolDef windowList() const {
        ToolDef t = *this;
        t.kind = ToolKind::WindowList;
        return t;
    }
};

struct BandDef {
    std::string_view name;
    std::string_view caption;
    BandKind kind;
    bool visible;  // shown when the program starts (bars only)
    std::span<const ToolDef> tools;
};

// Keys in QKeySequence portable text ("Ctrl+Shift+D", "Ctrl+Num+0" for the
// numeric keypad). The keys act on the tool through the placements named.
struct ShortcutDef {
    std::string_view tool;
    std::array<std::string_view, 3> keys;
    std::array<std::string_view, 2> placements;
};

// A name of the tool library that is the same tool as a band's placement.
struct LibraryAlias {
    std::string_view alias;
    std::string_view band;
    std::string_view tool;
};

std::span<const BandDef> bandLayout();
std::span<const ShortcutDef> shortcutLayout();
std::span<const LibraryAlias> libraryAliases();

// nullptr when no stored band has the name.
const BandDef* findBandDef(std::string_view name);

}  // namespace tarvo
