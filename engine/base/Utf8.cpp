/*
 * Converts between UTF-8 and UTF-16 and strips control characters from UTF-8, dropping ill-formed
 * input instead of reporting it. Both functions that read UTF-8 walk it through forEachSequence,
 * which relies on sequenceLength to validate and decode one code point at a time. The reverse
 * direction pairs surrogates itself and encodes through appendUtf8.
 */
#include "engine/base/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

// The length of the well-formed sequence at text[i] (RFC 3629), or 0.
size_t sequenceLength(std::string_view text, size_t i, uint32_t& codepoint) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t min = 0;
    if (lead < 0x80) {
        codepoint = lead;
        return 1;
    }
    // Leads C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so they
    // are refused here. The mask keeps the lead's payload bits: for E2 82 AC it leaves 2, and the
    // loop below builds 0x82, then 0x20AC.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, codepoint = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, codepoint = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, codepoint = lead & 0x07;
    else return 0;
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codepoint = (codepoint << 6) | (byte(i + k) & 0x3F);
    }
    // The lead alone can't rule out overlong forms: E0 80 80 decodes to 0, below the minimum of
    // 0x800 for three bytes.
    if (codepoint < min || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) return 0;
    return length;
}

// Calls visit(codepoint, its bytes) for each well-formed sequence of `text` in order, skipping
// the bytes that start none.
template <class Visit> void forEachSequence(std::string_view text, Visit visit) {
    for (size_t i = 0; i < text.size();) {
        uint32_t codepoint = 0;
        const size_t length = sequenceLength(text, i, codepoint);
        if (length == 0) {
            // Skipping a single byte keeps a broken sequence from swallowing valid text after it:
            // in E2 82 41 the first two bytes go and the 41 is kept.
            ++i;
            continue;
        }
        visit(codepoint, text.substr(i, length));
        i += length;
    }
}

bool isControl(uint32_t codepoint) {
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint <= 0x9F);
}

void appendUtf8(std::string& out, uint32_t codepoint) {
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string printableLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachSequence(text, [&](uint32_t codepoint, std::string_view sequence) {
        if (!isControl(codepoint)) out.append(sequence);
    });
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    forEachSequence(text, [&](uint32_t codepoint, std::string_view) {
        if (codepoint < 0x10000) {
            out += static_cast<char16_t>(codepoint);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction; its upper ten bits give D83D and its
            // lower ten DE00.
            out += static_cast<char16_t>(0xD800 + ((codepoint - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((codepoint - 0x10000) & 0x3FF));
        }
    });
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate without its partner is dropped alone; the unit after it is still
        // examined in the next round.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out,
                       0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace engine
