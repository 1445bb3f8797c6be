/*
 * Turns marked-up text into positioned quads for a box. Layout parses the text into styled
 * characters, picks a scale by running LineBreaker at trial sizes, runs it once more at the chosen
 * scale, lets ApplyOverflow cut lines and then writes characters, quads and line data from the top
 * line down. A LineBreaker holds the result of its latest Run, so whatever reads its lines must
 * follow a Run at the scale wanted. Positions within a line start at 0 and gain the box and
 * alignment offsets at the end; y grows upwards.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/RichText.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextSprites.h"

namespace engine {

namespace {

// Widths are sums of many floats; this slack keeps a text that just fits from wrapping or
// shrinking over rounding.
constexpr float FIT_EPSILON = 0.01f;
constexpr char32_t ELLIPSIS = 0x2026;

bool IsLineBreak(char32_t c) { return c == U'\n'; }
bool IsBreakable(char32_t c) { return c == U' ' || c == U'\t' || c == 0x200B || c == 0x3000; }
// The no-break space (0xA0) is blank yet not breakable: it is left out of the width at a line's
// end, but a line is not split there.
bool IsBlank(char32_t c) {
    return IsBreakable(c) || IsLineBreak(c) || c == U'\r' || c == 0xA0 || c < 0x20;
}

struct Measured {
    float advance = 0.0f;
    float inkOffset = 0.0f;  // added to the glyph's ink box (monospace centring)
    GlyphMetrics ink;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    float size = 0.0f;
    bool visible = false;
};

// `begin` and `end` index the styled characters, and a line break belongs to the line it ends.
// `width` leaves out blanks at the end, so they do not push centred or right-aligned lines aside.
struct Line {
    int begin = 0;
    int end = 0;  // exclusive
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float height = 0.0f;
    // Filled by the overflow step.
    int lastShown = -1;  // last character drawn; later ones on the line are cut
    bool ellipsis = false;
    float ellipsisX = 0.0f;
};

// One pass of measuring and line breaking at a given scale of all sizes.
class LineBreaker {
public:
    LineBreaker(const std::vector<StyledChar>& chars, const TextSettings& settings)
        : chars_(chars), settings_(settings), metrics_(TextMetrics::Current()) {}

    void Run(float scale, float widthLimit) {
        const int n = static_cast<int>(chars_.size());
        measured.assign(n, {});
        penX.assign(n, 0.0f);
        lines.clear();
        lineMetricsKey_ = {-1.0f, false};
        // Measuring comes first because BreakLines reads the advances, and FinishLine in turn
        // needs the pen positions BreakLines sets.
        for (int i = 0; i < n; ++i) measured[i] = Measure(chars_[i], scale);
        BreakLines(widthLimit);
        for (Line& line : lines) FinishLine(line, scale);
    }

    float MaxWidth() const {
        float w = 0.0f;
        for (const Line& line : lines) w = std::max(w, line.width);
        return w;
    }
    float TotalHeight() const {
        float h = 0.0f;
        for (const Line& line : lines) h += line.height;
        return h;
    }

    Measured MeasureEllipsis(const StyledChar& style, float scale) {
        StyledChar c = style;
        c.codepoint = ELLIPSIS;
        c.sprite = -1;
        return Measure(c, scale);
    }

    std::vector<Measured> measured;
    std::vector<float> penX;
    std::vector<Line> lines;

private:
    Measured Measure(const StyledChar& c, float scale) {
        Measured m;
        m.size = c.size * scale;
        const float mono = c.monospace * scale;
        // Done for line breaks too, so a line that holds nothing but its break still has a height.
        LineMetrics(m, c.bold);
        if (c.sprite >= 0) {
            const float icon = TextSprites::ICON_EM * m.size;
            m.advance = mono > 0.0f ? mono : TextSprites::ADVANCE_EM * m.size;
            m.ink.minX = (m.advance - icon) * 0.5f;
            m.ink.maxX = m.ink.minX + icon;
            m.ink.minY = -TextSprites::DROP_EM * m.size;
            m.ink.maxY = m.ink.minY + icon;
            // A tall icon raises the line's ascent, which moves the baseline down instead of
            // letting the icon stick out of the top.
            m.ascent = std::max(m.ascent, m.ink.maxY);
            m.visible = true;
        } else if (IsLineBreak(c.codepoint) || c.codepoint == U'\r' || c.codepoint == 0x200B) {
            m.advance = 0.0f;
        } else {
            // A tab is measured as a space and then widened to four of them; in monospace text it
            // takes one cell.
            const char32_t measuredCp = c.codepoint == U'\t' ? U' ' : c.codepoint;
            m.ink = metrics_.Glyph(measuredCp, m.size, c.bold);
            m.advance = m.ink.advance * (c.codepoint == U'\t' ? 4.0f : 1.0f);
            if (mono > 0.0f) {
                // A glyph 18 wide in a cell of 24 is shifted by 3. The offset moves the ink only;
                // the pen stays at the cell's left edge.
                m.inkOffset = (mono - m.advance) * 0.5f;
                m.advance = mono;
            }
            m.visible = !IsBlank(c.codepoint) && m.ink.maxX > m.ink.minX;
        }
        // Spacing is in ems, so 0.05 at size 40 adds 2. Coming after the monospace step, it widens
        // the cell without shifting the centred ink.
        if (!IsLineBreak(c.codepoint)) m.advance += settings_.characterSpacing * m.size;
        return m;
    }

    // Line metrics change only with size and face, so consecutive characters share them.
    void LineMetrics(Measured& m, bool bold) {
        if (lineMetricsKey_.first != m.size || lineMetricsKey_.second != bold) {
            lineMetricsKey_ = {m.size, bold};
            lineMetrics_[0] = metrics_.Ascent(m.size, bold);
            lineMetrics_[1] = metrics_.Descent(m.size, bold);
            lineMetrics_[2] = metrics_.LineHeight(m.size, bold) + settings_.lineSpacing * m.size;
        }
        m.ascent = lineMetrics_[0];
        m.descent = lineMetrics_[1];
        m.lineHeight = lineMetrics_[2];
    }

    // Kerning applies between two glyphs of the same size and weight on one line. Monospace text
    // gets none, since it would make the cells uneven.
    float KerningBefore(int i, int lineStart) {
        if (i <= lineStart) return 0.0f;
        const StyledChar& a = chars_[i - 1];
        const StyledChar& b = chars_[i];
        if (a.sprite >= 0 || b.sprite >= 0 || a.monospace > 0.0f || b.monospace > 0.0f) return 0.0f;
        if (a.size != b.size || a.bold != b.bold || IsBlank(a.codepoint) || IsBlank(b.codepoint)) return 0.0f;
        return metrics_.Kerning(a.codepoint, b.codepoint, measured[i].size, b.bold);
    }

    // Fills lines greedily: when a character crosses the limit, everything since the last
    // breakable blank moves to a new line. With an infinite limit only line breaks split the text.
    void BreakLines(float limit) {
        const int n = static_cast<int>(chars_.size());
        int lineStart = 0;
        int lastBreak = -1;
        float x = 0.0f;
        for (int i = 0; i < n; ++i) {
            const char32_t cp = chars_[i].codepoint;
            if (IsLineBreak(cp)) {
                penX[i] = x;
                lines.push_back({lineStart, i + 1});
                lineStart = i + 1;
                lastBreak = -1;
                x = 0.0f;
                continue;
            }
            float start = x + KerningBefore(i, lineStart);
            const bool blank = IsBlank(cp);
            // Blanks never start a wrap; they may hang over the edge, and FinishLine leaves them
            // out of the width.
            while (!blank && i > lineStart && start + measured[i].advance > limit + FIT_EPSILON) {
                if (lastBreak >= lineStart) {
                    // Move the word begun after the last blank down to a new line.
                    const int next = lastBreak + 1;
                    lines.push_back({lineStart, next});
                    // Say the limit is 100, the word's first character sits at 70 and the current
                    // one starts at 95 with an advance of 10. The shift is 70, so the word now
                    // starts at 0 and the current character at 25. When the current character is
                    // the first of its word, its own start is the shift.
                    const float shift = next < i ? penX[next] : start;
                    for (int j = next; j < i; ++j) penX[j] -= shift;
                    start -= shift;
                    lineStart = next;
                    // With no break left on the new line, a second turn of the loop stops at the
                    // `break` below instead of moving the same word again.
                    lastBreak = -1;
                } else {
                    // A word longer than the line stays whole: the layout shrinks the text
                    // until it fits (WordsFit), or it runs past the edge.
                    break;
                }
            }
            penX[i] = start;
            x = start + measured[i].advance;
            if (IsBreakable(cp)) lastBreak = i;
        }
        // Runs for empty text and after a final line break too, so there is at least one line:
        // "a\n" gives {0, 2} and an empty {2, 2}.
        lines.push_back({lineStart, n});
    }

    void FinishLine(Line& line, float scale) {
        line.width = 0.0f;
        for (int i = line.end - 1; i >= line.begin; --i) {
            if (!IsBlank(chars_[i].codepoint)) {
                line.width = penX[i] + measured[i].advance;
                break;
            }
        }
        if (line.begin == line.end) {
            // An empty line (empty text, or after a final line break) keeps the height
            // of the text's size.
            StyledChar base;
            base.size = chars_.empty() ? settings_.fontSize : chars_.back().size;
            base.bold = chars_.empty() ? settings_.bold : chars_.back().bold;
            base.codepoint = U' ';
            Measured m = Measure(base, scale);
            line.ascent = m.ascent;
            line.descent = m.descent;
            line.height = m.lineHeight;
        } else {
            line.ascent = 0.0f;
            line.descent = 0.0f;
            line.height = 0.0f;
            for (int i = line.begin; i < line.end; ++i) {
                line.ascent = std::max(line.ascent, measured[i].ascent);
                line.descent = std::min(line.descent, measured[i].descent);
                line.height = std::max(line.height, measured[i].lineHeight);
            }
        }
        line.lastShown = line.end - 1;
    }

    const std::vector<StyledChar>& chars_;
    const TextSettings& settings_;
    TextMetrics& metrics_;
    std::pair<float, bool> lineMetricsKey_{-1.0f, false};
    float lineMetrics_[3] = {0, 0, 0};
};

float WidthLimit(const TextSettings& settings, float width) {
    return settings.wordWrap ? width : Mathf::Infinity;
}

bool Fits(const LineBreaker& breaker, const Rect& box) {
    // Wrapped lines are wider than the box only where one word is.
    return breaker.TotalHeight() <= box.height + FIT_EPSILON && breaker.MaxWidth() <= box.width + FIT_EPSILON;
}

// A wrapped text whose longest word is wider than the box is drawn smaller, so that every
// word fits a line whole: the scale at which the widest line just fits, measured again
// there (kerning and line metrics keep it from being exactly proportional).
float WordsFit(LineBreaker& breaker, const TextSettings& settings, const Rect& box, float scale) {
    // Without wrapping, long lines are left to the overflow mode, and a zero, NaN or infinite
    // width gives nothing to fit to.
    if (!settings.wordWrap || !(box.width > 0.0f) || !std::isfinite(box.width)) return scale;
    for (int step = 0; step < 4; ++step) {
        breaker.Run(scale, box.width);
        const float widest = breaker.MaxWidth();
        if (widest <= box.width + FIT_EPSILON || !(widest > 0.0f)) break;
        // With a box of 100 and a widest line of 125, the scale is multiplied by 0.7992. The 0.999
        // leaves a little room so that the next measurement is more likely to pass, and the step
        // count bounds the work.
        scale *= box.width / widest * 0.999f;
    }
    return scale;
}

// Gives the scale a divisor that is not zero: with automatic sizing and a fontSize of 0, the scale
// is then the size itself.
float BaseSize(const TextSettings& settings) { return settings.fontSize > 0.0f ? settings.fontSize : 1.0f; }

float ChooseScale(LineBreaker& breaker, const TextSettings& settings, const Rect& box) {
    const float base = BaseSize(settings);
    if (!settings.autoSize) return settings.fontSize / base;
    // Swapped limits collapse to the smaller one: a minimum of 40 and a maximum of 20 give 20 for
    // both. The 0.01 floor keeps the scale positive.
    float lo = std::max(0.01f, std::min(settings.fontSizeMin, settings.fontSizeMax));
    float hi = std::max(lo, settings.fontSizeMax);
    const float limit = WidthLimit(settings, box.width);
    breaker.Run(hi / base, limit);
    if (Fits(breaker, box)) return hi / base;
    // lo is the answer when nothing fits, so only test sizes above it.
    while (hi - lo > 0.05f) {
        // Each turn halves the range, so 10 to 42 takes ten turns. `lo` is the largest tested size
        // that fitted, or else the minimum. The last Run may have been at a size that did not fit,
        // so the breaker's lines cannot be used as they stand afterwards.
        const float mid = (lo + hi) * 0.5f;
        breaker.Run(mid / base, limit);
        if (Fits(breaker, box)) lo = mid;
        else hi = mid;
    }
    return lo / base;
}

// Decides which lines and characters the overflow mode hides; returns the lines kept.
int ApplyOverflow(LineBreaker& breaker, const std::vector<StyledChar>& chars,
                  const TextSettings& settings, const Rect& box, float scale, bool& overflowed) {
    std::vector<Line>& lines = breaker.lines;
    int kept = 0;
    float height = 0.0f;
    for (const Line& line : lines) {
        // `kept > 0` keeps the first line even in a box too low for it.
        if (kept > 0 && height + line.height > box.height + FIT_EPSILON) break;
        height += line.height;
        ++kept;
    }
    const bool dropsLines = kept < static_cast<int>(lines.size());
    bool tooWide = false;
    for (int l = 0; l < kept; ++l) tooWide |= !settings.wordWrap && lines[l].width > box.width + FIT_EPSILON;
    overflowed = dropsLines || tooWide || height > box.height + FIT_EPSILON;
    if (settings.overflow == TextOverflow::Overflow) return static_cast<int>(lines.size());

    for (int l = 0; l < kept; ++l) {
        Line& line = lines[l];
        // Two cases need work: an unwrapped line that is too wide, and the last kept line when
        // more lines follow. In ellipsis mode the second gets its mark even if the line itself
        // fits.
        const bool wide = !settings.wordWrap && line.width > box.width + FIT_EPSILON;
        const bool last = l == kept - 1 && dropsLines;
        if (!wide && !last) continue;
        float ellipsisAdvance = 0.0f;
        const bool ellipsis = settings.overflow == TextOverflow::Ellipsis;
        if (ellipsis) {
            const int styleIndex = line.end > line.begin ? line.end - 1 : std::max(0, line.begin - 1);
            if (!chars.empty()) ellipsisAdvance = breaker.MeasureEllipsis(chars[styleIndex], scale).advance;
        }
        // Keep the longest head of the line that leaves room for the mark.
        const float room = box.width - ellipsisAdvance + FIT_EPSILON;
        int lastShown = line.begin - 1;
        for (int i = line.begin; i < line.end; ++i) {
            if (breaker.penX[i] + breaker.measured[i].advance > room) break;
            lastShown = i;
        }
        if (!ellipsis && !wide) lastShown = line.end - 1;  // truncating lines cuts nothing here
        while (lastShown >= line.begin && IsBlank(chars[lastShown].codepoint)) --lastShown;
        // When nothing fits this is `begin - 1`, the value Layout later tests to draw the mark
        // alone.
        line.lastShown = lastShown;
        line.ellipsis = ellipsis;
        line.ellipsisX = lastShown >= line.begin ? breaker.penX[lastShown] + breaker.measured[lastShown].advance : 0.0f;
        // Alignment is computed from this width, so a cut line is centred together with its mark.
        line.width = ellipsis ? line.ellipsisX + ellipsisAdvance : line.ellipsisX;
    }
    return kept;
}

// Writes `vertexIndex` into `info`, so it must run before the entry is copied into
// `characterInfo`. The corners go bottom left, top left, top right, bottom right, an order
// TextBlock::Submit depends on.
void PushQuad(TextInfo& out, TextCharacterInfo& info) {
    info.vertexIndex = static_cast<int>(out.vertices.size());
    // A character that is not drawn keeps an empty quad on its pen position.
    const Vector2 bl = info.isVisible ? info.bottomLeft : Vector2{info.origin, info.baseLine};
    const Vector2 tr = info.isVisible ? info.topRight : bl;
    out.vertices.push_back({bl.x, bl.y, 0.0f});
    out.vertices.push_back({bl.x, tr.y, 0.0f});
    out.vertices.push_back({tr.x, tr.y, 0.0f});
    out.vertices.push_back({tr.x, bl.y, 0.0f});
    for (int k = 0; k < 4; ++k) out.colors.push_back(info.color);
    if (info.isVisible) ++out.visibleCharacterCount;
}

// Visibility is left to the caller, which must set it before PushQuad chooses between a full and
// an empty quad.
TextCharacterInfo MakeInfo(const StyledChar& c, const Measured& m, float origin, float baseline, int line) {
    TextCharacterInfo info;
    info.character = c.codepoint;
    info.index = c.sourceIndex;
    info.spriteIndex = c.sprite;
    info.lineNumber = line;
    info.pointSize = m.size;
    info.bold = c.bold;
    info.origin = origin;
    info.baseLine = baseline;
    info.xAdvance = origin + m.advance;
    info.bottomLeft = {origin + m.inkOffset + m.ink.minX, baseline + m.ink.minY};
    info.topRight = {origin + m.inkOffset + m.ink.maxX, baseline + m.ink.maxY};
    info.color = c.color;
    return info;
}

}  // namespace

void TextInfo::Clear() {
    characterInfo.clear();
    lineInfo.clear();
    vertices.clear();
    colors.clear();
    characterCount = 0;
    visibleCharacterCount = 0;
    lineCount = 0;
    fontSize = 0.0f;
    textSize = {};
    overflowed = false;
}

void TextLayout::Layout(std::string_view text, const TextSettings& settings, const Rect& box, TextInfo& out) {
    out.Clear();
    // A text without a usable size leaves `out` empty. Automatic sizing goes on, because it takes
    // its sizes from its own limits.
    if (!(settings.fontSize > 0.0f) && !settings.autoSize) return;
    std::vector<StyledChar> chars;
    // Tags are resolved at the unscaled size; the scale then multiplies every size alike, so
    // <size=40> shrinks along with the rest.
    ParseRichText(text, {BaseSize(settings), settings.color, settings.bold}, settings.richText, chars);
    LineBreaker breaker(chars, settings);
    const float scale = WordsFit(breaker, settings, box, ChooseScale(breaker, settings, box));
    breaker.Run(scale, WidthLimit(settings, box.width));
    out.fontSize = BaseSize(settings) * scale;

    bool overflowed = false;
    const int kept = ApplyOverflow(breaker, chars, settings, box, scale, overflowed);
    out.overflowed = overflowed;

    float keptHeight = 0.0f;
    float keptWidth = 0.0f;
    for (int l = 0; l < kept; ++l) {
        keptHeight += breaker.lines[l].height;
        keptWidth = std::max(keptWidth, breaker.lines[l].width);
    }
    // `top` is the upper edge of the next line. In a box from -25 to 25 with 30 units of text,
    // Middle starts at 15 and Bottom at 5. In Middle, text taller than the box spills over equally
    // above and below.
    float top = box.YMax();
    if (settings.verticalAlign == TextVerticalAlign::Middle) top -= (box.height - keptHeight) * 0.5f;
    else if (settings.verticalAlign == TextVerticalAlign::Bottom) top = box.y + keptHeight;

    out.characterInfo.reserve(chars.size() + 1);
    out.vertices.reserve(chars.size() * 4);
    out.colors.reserve(chars.size() * 4);
    // Lines that were cut are walked too: their characters get entries marked truncated with empty
    // quads, but no TextLineInfo.
    for (int l = 0; l < static_cast<int>(breaker.lines.size()); ++l) {
        const Line& line = breaker.lines[l];
        const bool shown = l < kept;
        float left = box.x;
        if (settings.align == TextAlign::Center) left += (box.width - line.width) * 0.5f;
        else if (settings.align == TextAlign::Right) left += box.width - line.width;
        const float baseline = top - line.ascent;
        if (shown) {
            TextLineInfo info;
            info.firstCharacterIndex = static_cast<int>(out.characterInfo.size());
            info.width = line.width;
            info.ascender = baseline + line.ascent;
            info.descender = baseline + line.descent;
            info.lineHeight = line.height;
            info.baseline = baseline;
            out.lineInfo.push_back(info);
        }
        for (int i = line.begin; i < line.end; ++i) {
            TextCharacterInfo info = MakeInfo(chars[i], breaker.measured[i], left + breaker.penX[i], baseline, l);
            info.truncated = !shown || i > line.lastShown;
            info.isVisible = breaker.measured[i].visible && !info.truncated;
            PushQuad(out, info);
            out.characterInfo.push_back(info);
            if (shown && line.ellipsis && i == line.lastShown) {
                const Measured m = breaker.MeasureEllipsis(chars[i], scale);
                StyledChar mark = chars[i];
                mark.codepoint = ELLIPSIS;
                mark.sprite = -1;
                TextCharacterInfo dots = MakeInfo(mark, m, left + line.ellipsisX, baseline, l);
                // The mark stands for the first character after the cut, or for the end of the
                // text: with "Hello world" cut after "Hello" its index is 5.
                dots.index = i + 1 < static_cast<int>(chars.size()) ? chars[i + 1].sourceIndex
                                                                     : static_cast<int>(text.size());
                dots.isVisible = true;
                PushQuad(out, dots);
                out.characterInfo.push_back(dots);
            }
        }
        if (shown && line.ellipsis && line.lastShown < line.begin && !chars.empty()) {
            // Not even one character fits beside the mark: the line is the mark alone.
            const StyledChar& style = chars[std::min<int>(line.begin, static_cast<int>(chars.size()) - 1)];
            const Measured m = breaker.MeasureEllipsis(style, scale);
            StyledChar mark = style;
            mark.codepoint = ELLIPSIS;
            TextCharacterInfo dots = MakeInfo(mark, m, left, baseline, l);
            dots.isVisible = true;
            PushQuad(out, dots);
            // The mark takes the first place of its line, ahead of the truncated characters. Its
            // quad was appended last, so quads do not follow the order of the entries and must be
            // looked up through `vertexIndex`.
            out.characterInfo.insert(out.characterInfo.begin() + out.lineInfo.back().firstCharacterIndex, dots);
        }
        if (shown) {
            TextLineInfo& info = out.lineInfo.back();
            // Taken once the mark is in, so the count includes it and the truncated characters. An
            // empty line gets a last index one below its first and a count of 0.
            info.lastCharacterIndex = static_cast<int>(out.characterInfo.size()) - 1;
            info.characterCount = info.lastCharacterIndex - info.firstCharacterIndex + 1;
            for (int c = info.firstCharacterIndex; c <= info.lastCharacterIndex; ++c) {
                info.visibleCharacterCount += out.characterInfo[c].isVisible ? 1 : 0;
            }
        }
        top -= line.height;
    }
    out.characterCount = static_cast<int>(out.characterInfo.size());
    out.lineCount = static_cast<int>(out.lineInfo.size());
    out.textSize = {keptWidth, keptHeight};
}

Vector2 TextLayout::PreferredValues(std::string_view text, const TextSettings& settings, float width) {
    if (!(settings.fontSize > 0.0f)) return {};
    std::vector<StyledChar> chars;
    ParseRichText(text, {settings.fontSize, settings.color, settings.bold}, settings.richText, chars);
    LineBreaker breaker(chars, settings);
    // Long words are not shrunk here, so the width returned can exceed `width` when a single word
    // does. Automatic sizing is not applied either.
    breaker.Run(1.0f, WidthLimit(settings, width));
    return {breaker.MaxWidth(), breaker.TotalHeight()};
}

}  // namespace engine
