#pragma once
// Placeholder editor control with the interface the windows use; the full
// control replaces it.
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>

class TRichEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TRichEdit(QWidget* parent = nullptr);
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int len);
    void setSelection(int start, int length);
    void SelectAll() { selectAll(); }
    QString SelText() const;
    void insertAtCaret(const QString& text);
    void loadFromBytes(std::string_view cp1252);
    void loadFromFile(const QString& path);
    std::string textBytes() const;
    void saveToFile(const QString& path);
    int lineCount() const;
    int lineFromPos(int specPos) const;
    int lineStart(int line) const;
    void setWordWrap(bool on);
    bool wordWrap() const;
    void setEditorFont(const QFont& f) { setFont(f); }
    bool CanUndo() const { return document()->isUndoAvailable(); }
    void Undo() { undo(); }
    void Clear() { clear(); }
    int findInRange(const QString& needle, int fromSpec, int toSpec) const;
    int toSpecPos(int docPos) const;
    int toDocPos(int specPos) const;

    std::function<void(QChar& ch)> onKeyPress;

  signals:
    void changed();
    void keyReleased(QKeyEvent* e);
    void mousePressed(QMouseEvent* e);
};
