// part_columns.cpp - unique part names (see part_columns.h).

#include "part_columns.h"

#include <algorithm>

#include "windows1252.h"

namespace aap::host {
namespace {

// Windows-1252 text with its letters in one case, for comparing names as
// sqlite3, csvkit and spreadsheets do: ASCII letters, and the accented
// letters of Windows-1252 that have both cases.
std::string Folded(std::string_view windows1252) {
    std::string out(windows1252);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {  // S, OE, Z with caron
            c = static_cast<char>(byte + 0x10);
        } else if (byte == 0x9F) {  // Y with diaeresis
            c = static_cast<char>(0xFF);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> PartNames(const aap::AccountStructure& structure) {
    const int slots = std::clamp(structure.partCount + structure.linkedCount, 0, aap::kPartSlots);
    std::vector<std::string> names;
    std::vector<std::string> taken;  // folded
    for (int slot = 0; slot < slots; ++slot) {
        std::string name(FieldText(structure.partName[slot]));
        if (name.empty()) name = "slot_" + std::to_string(slot);
        std::string unique = name;
        for (int n = 2; std::find(taken.begin(), taken.end(), Folded(unique)) != taken.end(); ++n) {
            unique = name + "_" + std::to_string(n);
        }
        taken.push_back(Folded(unique));
        names.push_back(ToUtf8(unique));
    }
    return names;
}

}  // namespace aap::host
