/*
 * A scrollable view that draws received bytes as text or as hex, with mouse selection, copying and
 * typed keys passed on as characters. The bytes live in lines_. In Text mode each line is one row,
 * scrolled sideways by cell. In Hex mode each line wraps into rows of hexBytesPerRow_ bytes, and
 * firstRowOfLine_ holds each line's first row; it is rebuilt after appends, resizes and font
 * changes. Painting, visibleRows and hit-testing all turn a row into positioned text pieces
 * through row() and rowPieces(). The selection is kept as (line, offset) pairs, so it survives a
 * relayout. Under the Chinese UI language, a GBK lead/trail byte pair forms one two-cell
 * character.
 */
#include "terminal/receive_view.h"

#include "core/common/gbk_cells.h"
#include "core/common/localized_text.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <string>

namespace travik {

namespace {

constexpr std::uint8_t kTab = 0x09;

// What a key types: its text, or for Ctrl with @, a letter or one of [ \ ] ^ _ (which some
// keyboards report without a text) the control character it stands for.
QString typedText(const QKeyEvent& event) {
    if (!event.text().isEmpty())
        return event.text();
    const int key = event.key();
    if (!(event.modifiers() & Qt::ControlModifier))
        return {};
    // Key_At through Key_Underscore are the contiguous codes 0x40 to 0x5F, so masking with 0x1F
    // maps them onto 0x00 to 0x1F. For example, Ctrl+A (0x41) gives 0x01 and Ctrl+[ (0x5B) gives
    // 0x1B.
    if (key >= Qt::Key_At && key <= Qt::Key_Underscore)
        return QString(QChar(char16_t(key & 0x1F)));
    return {};
}

// A control character has no glyph of its own; its cell shows blank.
QChar shown(QChar c) {
    return c.isPrint() ? c : QChar(u' ');
}

} // namespace

ReceiveView::ReceiveView(Mode mode, const QFont& font, QWidget* parent)
    : QAbstractScrollArea(parent), mode_(mode),
      lines_(mode == Mode::Hex ? terminal::LineRule::Hex : terminal::LineRule::Text) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Hex rows wrap to the viewport width, so only text can need sideways scrolling.
    setHorizontalScrollBarPolicy(mode == Mode::Hex ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(font);
    // The single-byte table must be filled before anything is drawn; updateMetrics then sets the
    // cell size and the hex row width.
    setUiLanguage(0);
    updateMetrics();
}

void ReceiveView::setUiLanguage(int uiLanguage) {
    // The member's converter serves every language but Chinese from the start.
    if ((uiLanguage == kChineseLanguage) != (uiLanguage_ == kChineseLanguage))
        converter_ = CodePageConverter(uiLanguage);
    uiLanguage_ = uiLanguage;
    // Each of the 256 byte values is decoded once on its own, so drawing a single-byte character
    // is a table lookup. A byte that does not decode to exactly one UTF-16 unit shows as the
    // replacement character.
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString decoded = converter_.decode(QByteArrayView(&byte, 1));
        singleByteChars_[std::size_t(b)] =
            decoded.size() == 1 ? decoded[0] : QChar::ReplacementCharacter;
    }
    viewport()->update();
}

void ReceiveView::append(terminal::SharedBytes bytes) {
    // Only lines from linesBefore on get new first rows. The last old line may have grown, but its
    // own first row stays the same, and the next line's first row is recomputed from it.
    const std::size_t linesBefore = lines_.lineCount();
    lines_.append(std::move(bytes));
    if (mode_ == Mode::Hex)
        layoutRowsFrom(linesBefore);
    updateScrollBars();
    // Every append jumps to the bottom, even if the user had scrolled up.
    scrollToBottom();
    viewport()->update();
}

void ReceiveView::clear() {
    lines_.clear();
    firstRowOfLine_.clear();
    // Both ends of the selection go back to the default Position, so no selection remains.
    anchor_ = caret_ = Position{};
    updateScrollBars();
    viewport()->update();
}

std::size_t ReceiveView::indexBytes() const {
    // The row table's share is counted by capacity, not size, at four bytes an entry.
    return lines_.indexBytes() + firstRowOfLine_.capacity() * sizeof(std::uint32_t);
}

bool ReceiveView::hasSelection() const {
    return anchor_ != caret_ && lines_.lineCount() != 0;
}

QString ReceiveView::selectedText() const {
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    if (from == to || lines_.lineCount() == 0)
        return {};
    // A whole view's text is taken at once, so the string grows only once.
    QString text;
    // The estimate is the bytes spanned times cellsPerByte, plus one for each line break. Offsets
    // count through the whole buffer, so a two-line selection from offset 10 to 40 reserves 30 ×
    // cellsPerByte + 1.
    text.reserve(qsizetype((to.offset - from.offset) * cellsPerByte() + (to.line - from.line)));
    for (std::size_t line = from.line; line <= to.line; ++line) {
        const terminal::LineSpan span = lines_.line(line);
        // The first line starts at the lower end of the selection and the last stops at the upper
        // end; lines in between are taken whole.
        appendSelectedLine(text, line == from.line ? from.offset : span.begin,
                           line == to.line ? to.offset : span.end);
        if (line != to.line)
            text += u'\n';
    }
    return text;
}

void ReceiveView::appendSelectedLine(QString& text, std::size_t begin, std::size_t end) const {
    if (mode_ == Mode::Text) {
        text += decodeShown(begin, end);
        return;
    }
    // HEX text is written a slice at a time: a line of megabytes needs no copy of its own.
    constexpr std::size_t kSlice = 64 * 1024;
    std::string hex;
    // Each contiguous run is hex-encoded in 64 KiB slices into one reused string. For example, a
    // 200 KiB run is written as slices of 64, 64, 64 and 8 KiB.
    lines_.forEachRun(begin, end, [&](std::span<const std::uint8_t> run) {
        for (std::size_t at = 0; at < run.size(); at += kSlice) {
            hex.clear();
            terminal::appendHexText(hex, run.subspan(at, std::min(kSlice, run.size() - at)));
            text += QLatin1StringView(hex.data(), qsizetype(hex.size()));
        }
    });
}

void ReceiveView::copy() const {
    const QString text = selectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void ReceiveView::selectAll() {
    if (lines_.lineCount() == 0)
        return;
    const std::size_t last = lines_.lineCount() - 1;
    // The anchor goes to the start of the first line and the caret to the end of the last.
    anchor_ = {0, lines_.line(0).begin};
    caret_ = {last, lines_.line(last).end};
    viewport()->update();
}

void ReceiveView::scrollToTop() {
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void ReceiveView::scrollToBottom() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ReceiveView::scrollToLeft() {
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

QStringList ReceiveView::visibleRows() const {
    QStringList rows;
    const std::size_t first = std::size_t(verticalScrollBar()->value());
    const std::size_t firstCell =
        mode_ == Mode::Text ? std::size_t(horizontalScrollBar()->value()) : 0;
    // One more row than fully fits is taken, so a partly shown bottom row is included, just as
    // paintEvent draws it.
    const std::size_t end = std::min(rowCount(), first + visibleRowCount() + 1);
    for (std::size_t index = first; index < end; ++index) {
        QString text;
        std::size_t reached = firstCell;
        for (const Piece& piece : rowPieces(row(index), firstCell, visibleCellCount() + 1)) {
            if (piece.cell > reached)
                text += QString(qsizetype(piece.cell - reached), u' ');
            // Cells scrolled out of sight on the left do not show; a wide character that
            // straddles the edge shows whole.
            const bool clipped =
                piece.cell < firstCell && std::size_t(piece.text.size()) == piece.cells;
            text += clipped ? piece.text.mid(qsizetype(firstCell - piece.cell)) : piece.text;
            reached = piece.cell + piece.cells;
        }
        rows << text;
    }
    return rows;
}

void ReceiveView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.fillRect(viewport()->rect(), palette().base());
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    const bool selection = from != to;
    const std::size_t first = std::size_t(verticalScrollBar()->value());
    const std::size_t firstCell =
        mode_ == Mode::Text ? std::size_t(horizontalScrollBar()->value()) : 0;
    const std::size_t end = std::min(rowCount(), first + visibleRowCount() + 1);
    const auto xOfCell = [&](std::size_t cell) {
        return (int(cell) - int(firstCell)) * cellWidth_;
    };
    for (std::size_t index = first; index < end; ++index) {
        const Row r = row(index);
        const int top = int(index - first) * lineHeight_;
        const std::vector<Piece> pieces = rowPieces(r, firstCell, visibleCellCount() + 1);
        const auto drawPieces = [&] {
            for (const Piece& piece : pieces)
                painter.drawText(xOfCell(piece.cell), top + ascent_, piece.text);
        };
        painter.setPen(palette().color(QPalette::Text));
        // Every row is first drawn in the text colour. The selected part is then filled and drawn
        // again, clipped, in the highlighted colour, so a glyph cut by the selection edge is
        // two-coloured.
        drawPieces();
        if (!selection || r.line < from.line || r.line > to.line)
            continue;
        const std::size_t begin =
            r.line == from.line ? std::clamp(from.offset, r.begin, r.end) : r.begin;
        const std::size_t stop = r.line == to.line ? std::clamp(to.offset, r.begin, r.end) : r.end;
        // When the selection carries on past this line, one extra cell after the line's last row
        // is highlighted to show the line break is selected.
        const std::size_t breakCell = r.line < to.line && lastRowOfLine(index) ? 1 : 0;
        const int left = xOfCell(cellOf(r, begin));
        const int right = xOfCell(cellOf(r, stop) + breakCell);
        if (right <= left)
            continue;
        const QRect selected(left, top, right - left, lineHeight_);
        painter.fillRect(selected, palette().highlight());
        painter.save();
        painter.setClipRect(selected);
        painter.setPen(palette().color(QPalette::HighlightedText));
        drawPieces();
        painter.restore();
    }
}

void ReceiveView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // For example, a 400 px viewport with 8 px cells holds 16 bytes per row (3 cells each). At
    // least 1 is kept so rowsOfLine never divides by zero.
    const std::size_t perRow = std::max(1, viewport()->width() / (3 * cellWidth_));
    if (mode_ == Mode::Hex && perRow != hexBytesPerRow_) {
        hexBytesPerRow_ = perRow;
        layoutRowsFrom(0);
    }
    updateScrollBars();
}

void ReceiveView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateMetrics();
}

void ReceiveView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C copies what is selected; with nothing selected it is the byte 0x03 like any
    // other control character typed.
    const QString typed = typedText(*event);
    // Copy is tested before typed text. With a selection, Ctrl+C copies; without one it falls
    // through and sends its control character.
    if (event->matches(QKeySequence::Copy) && hasSelection()) {
        copy();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        scrollToTop();
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        scrollToBottom();
    } else if (!typed.isEmpty()) {
        for (qsizetype i = 0; i < typed.size();) {
            // A surrogate pair is emitted as one two-unit string; any other unit, including a lone
            // surrogate, is emitted alone.
            const qsizetype n =
                typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()
                    ? 2
                    : 1;
            emit characterTyped(typed.mid(i, n));
            i += n;
        }
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ReceiveView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    caret_ = positionAt(event->position().toPoint());
    // Shift-click extends the selection from the existing anchor; a plain click collapses it onto
    // the caret.
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor_ = caret_;
    viewport()->update();
}

void ReceiveView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    // Dragging past the top or the bottom scrolls a row at a time.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The position is taken after any scroll step, so it uses the new scroll value.
    caret_ = positionAt(point);
    viewport()->update();
}

void ReceiveView::scrollContentsBy(int, int) {
    // Painting reads the scroll values directly, so a scroll needs only a repaint.
    viewport()->update();
}

std::size_t ReceiveView::rowsOfLine(std::size_t line) const {
    const std::size_t size = lines_.line(line).size();
    // This is a ceiling division with at least one row, so an empty line still takes a row. For
    // example, 40 bytes at 16 per row take 3 rows.
    return std::max<std::size_t>(1, (size + hexBytesPerRow_ - 1) / hexBytesPerRow_);
}

std::size_t ReceiveView::rowCount() const {
    const std::size_t count = lines_.lineCount();
    if (mode_ == Mode::Text || count == 0)
        return count;
    // This needs firstRowOfLine_ to be laid out for all count lines.
    return firstRowOfLine_.back() + rowsOfLine(count - 1);
}

ReceiveView::Row ReceiveView::row(std::size_t index) const {
    if (mode_ == Mode::Text) {
        const terminal::LineSpan span = lines_.line(index);
        return {index, span.begin, span.end};
    }
    const auto after = std::upper_bound(firstRowOfLine_.begin(), firstRowOfLine_.end(), index);
    const std::size_t line = std::size_t(after - firstRowOfLine_.begin()) - 1;
    const terminal::LineSpan span = lines_.line(line);
    const std::size_t begin = span.begin + (index - firstRowOfLine_[line]) * hexBytesPerRow_;
    return {line, begin, std::min(begin + hexBytesPerRow_, span.end)};
}

bool ReceiveView::lastRowOfLine(std::size_t index) const {
    if (mode_ == Mode::Text)
        return true;
    const std::size_t line = row(index).line;
    // The last line runs to the final row; any other line ends just before the next line's first
    // row.
    return line + 1 == firstRowOfLine_.size() ? index + 1 == rowCount()
                                              : firstRowOfLine_[line + 1] == index + 1;
}

std::size_t ReceiveView::charLength(std::size_t offset, std::size_t end) const {
    // Two bytes count as one character only under the Chinese UI, when a lead byte is followed by
    // a trail byte that is still inside end.
    const bool pair = uiLanguage_ == kChineseLanguage && offset + 1 < end &&
                      IsGbkLeadByte(lines_.at(offset)) && IsGbkTrailByte(lines_.at(offset + 1));
    return pair ? 2 : 1;
}

std::size_t ReceiveView::charStartAtOrBefore(const Row& r, std::size_t offset) const {
    if (uiLanguage_ != kChineseLanguage)
        return offset;
    // A byte that cannot lead a double-byte character ends one: the next byte starts a new one.
    std::size_t pos = offset;
    while (pos > r.begin && IsGbkLeadByte(lines_.at(pos - 1)))
        --pos;
    // From a known character start, the loop steps forward one whole character at a time and stops
    // at the character that covers offset.
    while (pos < offset) {
        const std::size_t length = charLength(pos, r.end);
        if (pos + length > offset)
            break;
        pos += length;
    }
    return pos;
}

QString ReceiveView::decodeChar(std::size_t offset, std::size_t length) const {
    if (length == 1) {
        const std::uint8_t b = lines_.at(offset);
        // The bytes 0x00 and 0x0C show blank, in place of the table's character.
        return b == 0x00 || b == 0x0C ? QString(u' ') : QString(shown(singleByteChars_[b]));
    }
    const char pair[] = {char(lines_.at(offset)), char(lines_.at(offset + 1))};
    const QString decoded = converter_.decode(QByteArrayView(pair, qsizetype(length)));
    // A pair that decodes to one character is blanked like a single byte if it is a control
    // character; any other result is drawn as decoded.
    return decoded.size() == 1 ? QString(shown(decoded[0])) : decoded;
}

std::vector<ReceiveView::Piece> ReceiveView::rowPieces(const Row& r, std::size_t firstCell,
                                                       std::size_t cells) const {
    std::vector<Piece> pieces;
    if (mode_ == Mode::Hex) {
        std::string hex;
        lines_.forEachRun(r.begin, r.end, [&](std::span<const std::uint8_t> run) {
            terminal::appendHexText(hex, run);
        });
        // With a fixed-pitch font the row is one piece. Otherwise each byte gets its own
        // three-cell piece, so every byte keeps to the cell grid.
        if (fixedPitch_) {
            pieces.push_back({0, hex.size(), QString::fromLatin1(hex)});
        } else {
            for (std::size_t cell = 0; cell < hex.size(); cell += 3)
                pieces.push_back({cell, 3, QString::fromLatin1(hex.data() + cell, 3)});
        }
        return pieces;
    }
    const std::size_t first = lines_.offsetAtColumn(r.line, firstCell);
    // The row's text ends before the first visible cell, so there is nothing to draw.
    if (first >= r.end)
        return pieces;
    const std::size_t lastCell = firstCell + cells;
    // A run of one-cell characters (and of the blanks a tab shows) is drawn at once when the
    // font keeps every cell the same.
    std::size_t runEnd = SIZE_MAX;
    // Backing up to a character start lets a double-byte character that straddles the left edge be
    // drawn whole.
    std::size_t pos = charStartAtOrBefore(r, first);
    // The loop stops at the row's end or once it passes the last cell asked for.
    for (std::size_t cell = lines_.columnAt(r.line, pos); pos < r.end && cell < lastCell;) {
        const bool tab = lines_.at(pos) == kTab;
        const std::size_t length = tab ? 1 : charLength(pos, r.end);
        const std::size_t width =
            tab ? terminal::ViewLines::kTabWidth - cell % terminal::ViewLines::kTabWidth : length;
        const QString text = tab ? QString(qsizetype(width), u' ') : decodeChar(pos, length);
        const bool cellPerChar = std::size_t(text.size()) == width;
        // runEnd is where the last extendable piece ends, or SIZE_MAX after a piece that cannot be
        // extended. A character is merged only when it takes one cell per text unit and starts
        // exactly at runEnd.
        if (cellPerChar && fixedPitch_ && runEnd == cell) {
            pieces.back().text += text;
            pieces.back().cells += width;
        } else {
            pieces.push_back({cell, width, text});
        }
        runEnd = cellPerChar ? cell + width : SIZE_MAX;
        cell += width;
        pos += length;
    }
    return pieces;
}

QString ReceiveView::decodeShown(std::size_t begin, std::size_t end) const {
    std::string text;
    text.reserve(end - begin);
    lines_.forEachRun(begin, end, [&](std::span<const std::uint8_t> run) {
        terminal::appendShownText(text, run);
    });
    // The whole range is decoded in one call, so a double-byte pair split across two runs still
    // decodes as one character.
    return converter_.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

ReceiveView::Position ReceiveView::positionAt(QPoint point) const {
    const std::size_t rows = rowCount();
    if (rows == 0)
        return {};
    // floor keeps points above the viewport at negative rows, which then map to the start of the
    // first line.
    const long index =
        long(verticalScrollBar()->value()) + long(std::floor(double(point.y()) / lineHeight_));
    if (index < 0)
        return {0, lines_.line(0).begin};
    if (std::size_t(index) >= rows) {
        const std::size_t last = lines_.lineCount() - 1;
        return {last, lines_.line(last).end};
    }
    const Row r = row(std::size_t(index));
    const double firstCell = mode_ == Mode::Text ? horizontalScrollBar()->value() : 0;
    const double cell = std::max(0.0, firstCell + double(point.x()) / cellWidth_);
    if (mode_ == Mode::Hex) {
        // For example, cell 7.4 with three cells per byte rounds to byte boundary 2, clamped to
        // the row's end.
        const std::size_t step = std::size_t(std::lround(cell / double(cellsPerByte())));
        return {r.line, std::min(r.begin + step, r.end)};
    }
    // The boundary nearest to the point: before the character under it or after it.
    const std::size_t under =
        charStartAtOrBefore(r, lines_.offsetAtColumn(r.line, std::size_t(cell)));
    if (under >= r.end)
        return {r.line, r.end};
    const std::size_t after = under + charLength(under, r.end);
    const double left = double(lines_.columnAt(r.line, under));
    const double right = double(lines_.columnAt(r.line, after));
    // For example, a two-cell character over cells 4 to 6, clicked at cell 5.2, gives 1.2 > 1, so
    // the boundary after it is chosen.
    return {r.line, cell - left > (right - left) / 2 ? after : under};
}

std::size_t ReceiveView::cellOf(const Row& r, std::size_t offset) const {
    // In Hex a cell is counted from the row's first byte; in Text it is the line's column, with
    // tabs and wide characters taken into account.
    return mode_ == Mode::Hex ? (offset - r.begin) * cellsPerByte()
                              : lines_.columnAt(r.line, offset);
}

std::size_t ReceiveView::visibleRowCount() const {
    // The minimum of 1 keeps the scroll ranges and the row loops working in a viewport of zero
    // height.
    return std::size_t(std::max(1, viewport()->height() / lineHeight_));
}

std::size_t ReceiveView::visibleCellCount() const {
    return std::size_t(std::max(1, viewport()->width() / cellWidth_));
}

void ReceiveView::layoutRowsFrom(std::size_t firstLine) {
    const std::size_t count = lines_.lineCount();
    // Entries before firstLine are kept as they are. For example, lines of 40, 0 and 20 bytes at
    // 16 per row give {0, 3, 4}.
    firstRowOfLine_.resize(count);
    if (count == 0)
        return;
    if (firstLine == 0)
        firstRowOfLine_[0] = 0;
    for (std::size_t line = std::max<std::size_t>(firstLine, 1); line < count; ++line)
        firstRowOfLine_[line] = std::uint32_t(firstRowOfLine_[line - 1] + rowsOfLine(line - 1));
}

void ReceiveView::updateMetrics() {
    const QFontMetrics metrics(font());
    // The advance of '0' sets the cell width, at least 1 so the divisions by it are always
    // defined.
    cellWidth_ = std::max(1, metrics.horizontalAdvance(u'0'));
    lineHeight_ = std::max(1, metrics.height());
    ascent_ = metrics.ascent();
    // Whatever the font claims, runs are drawn whole only when its glyphs keep to the cells.
    fixedPitch_ = true;
    // Several glyphs of different shapes are measured against '0'; a single mismatch switches to
    // drawing each character in its own cell.
    for (QChar c : QStringView(u"iWm. _"))
        fixedPitch_ = fixedPitch_ && metrics.horizontalAdvance(c) == cellWidth_;
    // Recomputed here the same way as in resizeEvent, because a new cell width changes how many
    // bytes fit in a row.
    hexBytesPerRow_ = std::size_t(std::max(1, viewport()->width() / (3 * cellWidth_)));
    if (mode_ == Mode::Hex)
        layoutRowsFrom(0);
    updateScrollBars();
    viewport()->update();
}

void ReceiveView::updateScrollBars() {
    const std::size_t rows = rowCount();
    const std::size_t shownRows = visibleRowCount();
    // The range stops where the last row sits at the bottom of the viewport.
    verticalScrollBar()->setRange(0, int(rows > shownRows ? rows - shownRows : 0));
    verticalScrollBar()->setPageStep(int(shownRows));
    verticalScrollBar()->setSingleStep(1);
    if (mode_ == Mode::Hex) {
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const std::size_t cells = visibleCellCount();
    const std::size_t widest = lines_.longestLine() + 1;
    // For example, a longest line of 100 cells with 80 visible gives a range up to 21, because one
    // cell past the longest line is also reachable.
    horizontalScrollBar()->setRange(0, int(widest > cells ? widest - cells : 0));
    horizontalScrollBar()->setPageStep(int(cells));
    horizontalScrollBar()->setSingleStep(1);
}

} // namespace travik
