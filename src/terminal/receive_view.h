#pragma once

#include "core/terminal/view_lines.h"
#include "platform/code_page_converter.h"

#include <QAbstractScrollArea>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace travik {

// A receive view: the bytes received since its last clear, shown read-only as HEX (two digits
// and a blank a byte, rows wrapped at the view's width) or as text (in the code page of the
// interface language, one cell a byte, a tab up to the next multiple of eight, no wrap). Only the
// rows in sight are formatted and painted, so a full 16 MiB receive buffer scrolls as smoothly as
// an empty one. The view keeps no copy of the bytes: it reads them where they are lent from.
class ReceiveView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Mode { Text, Hex };

    // Drawn in `font` from the start: measuring a face first and another later would load both.
    ReceiveView(Mode mode, const QFont& font, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // GBK for 2052, windows-1252 for any other language.
    void setUiLanguage(int uiLanguage);

    // Appends at the end and scrolls to the bottom.
    void append(terminal::SharedBytes bytes);
    // Empties the view and lets go of the bytes it was lent; a CR held back before the clear
    // still ends a line after it.
    void clear();
    // The bytes received since the last clear and their lines.
    const terminal::ViewLines& lines() const { return lines_; }
    // Memory the view takes beside the bytes it is lent.
    std::size_t indexBytes() const;
    // A character or a line break shows.
    bool hasText() const { return lines_.hasText(); }
    std::size_t lineCount() const { return lines_.lineCount(); }

    bool hasSelection() const;
    QString selectedText() const;
    void copy() const;
    void selectAll();

    void scrollToTop();
    void scrollToBottom();
    void scrollToLeft();

    // The rows in sight, top to bottom, as they are painted.
    QStringList visibleRows() const;

signals:
    // A character typed while the view has the focus, control characters included: one code
    // point, so a surrogate pair comes whole. The view itself never changes by a key.
    void characterTyped(const QString& character);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A place between two bytes of a line; offset counts from the start of the view's bytes.
    struct Position {
        std::size_t line = 0;
        std::size_t offset = 0;
        auto operator<=>(const Position&) const = default;
    };
    // The bytes of one painted row.
    struct Row {
        std::size_t line = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    // Text that fills cells of its row from a given cell on.
    struct Piece {
        std::size_t cell = 0;
        std::size_t cells = 0;
        QString text;
    };

    std::size_t rowCount() const;
    std::size_t rowsOfLine(std::size_t line) const;
    Row row(std::size_t index) const;
    bool lastRowOfLine(std::size_t index) const;
    std::size_t cellsPerByte() const { return mode_ == Mode::Hex ? 3 : 1; }
    // The cell of the row where the byte at offset starts.
    std::size_t cellOf(const Row& row, std::size_t offset) const;
    std::size_t charStartAtOrBefore(const Row& row, std::size_t offset) const;
    std::size_t charLength(std::size_t offset, std::size_t end) const;
    QString decodeChar(std::size_t offset, std::size_t length) const;
    std::vector<Piece> rowPieces(const Row& row, std::size_t firstCell, std::size_t cells) const;
    // The shown text of the bytes [begin, end) of one line.
    QString decodeShown(std::size_t begin, std::size_t end) const;
    void appendSelectedLine(QString& text, std::size_t begin, std::size_t end) const;
    Position positionAt(QPoint point) const;
    std::size_t visibleRowCount() const;
    std::size_t visibleCellCount() const;
    void layoutRowsFrom(std::size_t firstLine);
    void updateMetrics();
    void updateScrollBars();

    Mode mode_;
    terminal::ViewLines lines_;
    int uiLanguage_ = 0;
    std::array<QChar, 256> singleByteChars_{};
    mutable CodePageConverter converter_{0};
    int cellWidth_ = 1;
    int lineHeight_ = 1;
    int ascent_ = 0;
    bool fixedPitch_ = true;
    // HEX mode: the first row of each line, for the current bytes per row.
    std::vector<std::uint32_t> firstRowOfLine_;
    std::size_t hexBytesPerRow_ = 1;
    Position anchor_;
    Position caret_;
};

} // namespace travik
