// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace marvek {

// A 1-based array of texts mirrored line by line in a data file. It remembers the bytes each
// line was read as, so that a line the program did not change is written back byte for byte,
// whatever its encoding.
class TextArray {
public:
    explicit TextArray(int size);

    int size() const { return static_cast<int>(texts_.size()); }
    bool contains(int k) const { return k >= 1 && k <= size(); }

    // Slot k, 1-based. An index outside the array is a program error: it throws
    // std::out_of_range rather than touch memory that is not the array's.
    QString& operator()(int k);
    const QString& operator()(int k) const;

    // Fills the array from file lines: line k into slot k; slots without a line take `blank(k)`.
    // A control character inside a line (a lone CR, a NUL) reads as a blank; a line left
    // unchanged is still written back as it was read, apart from a lone CR (lines()).
    void load(const QList<QByteArray>& lines, QString (*blank)(int k));
    // The lines to write: unchanged slots as read, others as UTF-8 with line breaks as blanks.
    QList<QByteArray> lines() const;
    // Exchanges slot k with slot j of `other`, together with the bytes each was read as, so
    // that a text moved to another slot is still written back as it was read.
    void exchange(int k, TextArray& other, int j);

    friend bool operator==(const TextArray&, const TextArray&) = default;

private:
    std::vector<QString> texts_;
    std::vector<QByteArray> read_;  // the bytes each slot was read as
};

// A line's bytes as text: UTF-8, or Latin-1 where the bytes are not valid UTF-8.
QString decodeLine(const QByteArray& bytes);
// A line's bytes as the text the program shows: decoded, control characters as blanks.
QString readAsText(const QByteArray& bytes);
// A text as a line's bytes: UTF-8, with every line break replaced by a blank.
QByteArray encodeLine(const QString& text);

}  // namespace marvek
