#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Where a text written piece by piece goes, in the game's code page (Windows-1251, the
// one codec of its files): a file on disk, or bytes kept in memory. The writer makes
// the text, its CR LF line ends included; a sink keeps it.
class TextSink
{
public:
    virtual ~TextSink() = default;

    // The text begins anew with `text`, whatever was there; "" or why it could not.
    virtual QString begin(const QString &text) = 0;
    // `text` after what is there; "" or why not. A failed append leaves the text as it
    // was before it, and ends it.
    virtual QString append(const QString &text) = 0;
    // No more text follows.
    virtual void end() = 0;
    // Begun, and neither ended nor failed since.
    virtual bool isOpen() const = 0;
};

// A text file that grows while the program runs and is kept open meanwhile, so that a
// program that ends midway leaves every whole piece on disk. The first piece replaces
// the file at the path only once it is on disk whole (SafeWrite); each later one is
// appended and flushed, and one that cannot be written whole is cut off again.
class FileSink : public TextSink
{
public:
    // The file the next begin() replaces.
    void setPath(const QString &path) { m_path = path; }

    QString begin(const QString &text) override;
    QString append(const QString &text) override;
    void end() override { m_file.close(); }
    bool isOpen() const override { return m_file.isOpen(); }

private:
    QString m_path;
    QFile m_file;
};

// A text kept in memory, in the bytes its file would hold.
class TextBuffer : public TextSink
{
public:
    QString begin(const QString &text) override;
    QString append(const QString &text) override;
    void end() override { m_open = false; }
    bool isOpen() const override { return m_open; }

    // Everything written so far.
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    bool m_open = false;
};
