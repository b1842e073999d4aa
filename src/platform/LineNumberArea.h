#pragma once
// The margin left of the editor's text with the number of each line as
// stored (a line that word wrap breaks gets one number, on its first
// displayed line); the caret's line is marked. Only the visible lines are
// looked at.

#include <QWidget>

#include <vector>

class TRichEdit;

class LineNumberArea : public QWidget {
  public:
    explicit LineNumberArea(TRichEdit* edit);

    // Width for the digits of the highest line number.
    int preferredWidth() const;

    // The numbers the margin shows: line number (from 1), top in the
    // margin's coordinates, and whether the caret is in that line.
    struct Row {
        int number;
        int top;
        bool caret;
    };
    std::vector<Row> visibleRows() const;

    static QColor caretBackground();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TRichEdit* edit_;
};
