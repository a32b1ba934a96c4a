#include "engine/scene/LineBreak.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Font.h"

namespace engine {
namespace {

constexpr float kSameWidth = 1e-3f; // points: widths closer than this are equal

std::vector<std::string> wordsOf(const std::string& paragraph) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < paragraph.size()) {
        const size_t end = std::min(paragraph.find(' ', i), paragraph.size());
        if (end > i) words.push_back(paragraph.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

// Fills each line in turn; a word wider than the width goes on lines of its own, broken
// between whole UTF-8 characters.
std::vector<std::string> fillLines(const Font& font, const std::vector<std::string>& words, float size, float width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (font.measure(candidate, size) <= width) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (font.measure(word, size) <= width) {
            line = word;
            continue;
        }
        for (size_t k = 0; k < word.size();) {
            size_t len = 1;
            while (k + len < word.size() && (static_cast<unsigned char>(word[k + len]) & 0xC0) == 0x80) ++len;
            const std::string next = line + word.substr(k, len);
            if (!line.empty() && font.measure(next, size) > width) {
                lines.push_back(line);
                line = word.substr(k, len);
            } else {
                line = next;
            }
            k += len;
        }
    }
    lines.push_back(line);
    return lines;
}

} // namespace

std::vector<std::string> breakLines(const Font& font, const std::string& paragraph, float size, float width) {
    if (width <= 0 || font.measure(paragraph, size) <= width) return {paragraph};
    const std::vector<std::string> words = wordsOf(paragraph);
    if (words.empty()) return {""}; // nothing but spaces
    for (const std::string& word : words)
        if (font.measure(word, size) > width) return fillLines(font, words, size, width);

    // span[i][k]: the width of the line holding words i..i+k, for every such line that fits.
    const size_t n = words.size();
    std::vector<std::vector<float>> span(n);
    for (size_t i = 0; i < n; ++i) {
        std::string line = words[i];
        for (size_t j = i + 1;; ++j) {
            const float w = font.measure(line, size);
            if (w > width) break;
            span[i].push_back(w);
            if (j == n) break;
            line += ' ';
            line += words[j];
        }
    }
    // Line breaks chosen from the end. With `noLoneLastWord`, a last line of one word is ruled
    // out (a paragraph of several words never ends on a word of its own if it can help it).
    struct Breaks {
        int lines = 0;
        std::vector<size_t> lineEnd; // where the line starting at word i ends
    };
    const auto choose = [&](bool noLoneLastWord) {
        const auto allowed = [&](size_t i, size_t k) { return !(noLoneLastWord && k == 0 && i + 1 == n); };
        // The fewest lines words i.. need, and the narrowest their widest line can be with that many.
        constexpr int kNone = std::numeric_limits<int>::max() / 2;
        std::vector<int> fewest(n + 1, 0);
        std::vector<float> widest(n + 1, 0);
        for (size_t i = n; i-- > 0;) {
            fewest[i] = kNone;
            for (size_t k = 0; k < span[i].size(); ++k) {
                const size_t next = i + k + 1;
                if (!allowed(i, k) || fewest[next] >= kNone) continue;
                const float w = std::max(span[i][k], widest[next]);
                if (fewest[next] + 1 < fewest[i] || (fewest[next] + 1 == fewest[i] && w < widest[i])) {
                    fewest[i] = fewest[next] + 1;
                    widest[i] = w;
                }
            }
        }
        Breaks breaks{fewest[0] >= kNone ? 0 : fewest[0], std::vector<size_t>(n, n)};
        if (!breaks.lines) return breaks;
        // With that widest line, the breaks whose lines fall least short of it.
        const float target = widest[0];
        std::vector<double> shortfall(n + 1, 0);
        for (size_t i = n; i-- > 0;) {
            shortfall[i] = std::numeric_limits<double>::infinity();
            for (size_t k = 0; k < span[i].size(); ++k) {
                const size_t next = i + k + 1;
                if (!allowed(i, k) || span[i][k] > target + kSameWidth || fewest[next] != fewest[i] - 1) continue;
                const double gap = target - span[i][k];
                const double cost = gap * gap + shortfall[next];
                if (cost < shortfall[i]) {
                    shortfall[i] = cost;
                    breaks.lineEnd[i] = next;
                }
            }
        }
        return breaks;
    };
    const Breaks any = choose(false);
    const Breaks kept = n > 1 ? choose(true) : Breaks{};
    const std::vector<size_t>& lineEnd = kept.lines == any.lines ? kept.lineEnd : any.lineEnd;
    std::vector<std::string> lines;
    for (size_t i = 0; i < n;) {
        std::string line = words[i];
        for (size_t j = i + 1; j < lineEnd[i]; ++j) line += " " + words[j];
        lines.push_back(std::move(line));
        i = lineEnd[i];
    }
    return lines;
}

} // namespace engine
