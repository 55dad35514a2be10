// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/text_array.h"

#include <QStringDecoder>
#include <QtGlobal>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace marvek {

namespace {

bool isLineBreak(char16_t u) {
    return u == u'\n' || u == u'\r' || u == 0x0b || u == 0x0c || u == 0x85 || u == 0x2028 ||
           u == 0x2029;
}

// A line break inside a field would end its line early in any reader; it becomes a blank.
QString flattenLineBreaks(QString text) {
    // Most texts hold none; changing a shared text would copy it first.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isLineBreak(c.unicode()); }))
        return text;
    for (QChar& c : text) {
        if (isLineBreak(c.unicode()))
            c = u' ';
    }
    return text;
}

// A control character inside a line as read (a CR, a NUL, a tab) reads as a blank, so that
// a name shows whole and a game name matches; a CR is also written as that blank.
QString controlsAsBlanks(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

// Whether readAsText(bytes) is `text`. Printable ASCII, nearly every line, reads as itself:
// comparing it so spares decoding every line each time the array is written.
bool readsAs(const QByteArray& bytes, const QString& text) {
    const bool printable = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
    if (printable)
        return text == QLatin1StringView(bytes);
    return readAsText(bytes) == text;
}

[[noreturn]] void outsideTheArray(int k, int size) {
    throw std::out_of_range("text array index " + std::to_string(k) + " outside 1.." +
                            std::to_string(size));
}

}  // namespace

TextArray::TextArray(int size)
    : texts_(static_cast<size_t>(size)), read_(static_cast<size_t>(size)) {}

QString& TextArray::operator()(int k) {
    if (!contains(k))
        outsideTheArray(k, size());
    return texts_[static_cast<size_t>(k - 1)];
}

const QString& TextArray::operator()(int k) const {
    if (!contains(k))
        outsideTheArray(k, size());
    return texts_[static_cast<size_t>(k - 1)];
}

void TextArray::load(const QList<QByteArray>& lines, QString (*blank)(int k)) {
    for (int k = 1; k <= size(); ++k) {
        const auto i = static_cast<size_t>(k - 1);
        if (k <= lines.size()) {
            read_[i] = lines[k - 1];
            texts_[i] = readAsText(read_[i]);
        } else {
            texts_[i] = blank(k);
            read_[i] = encodeLine(texts_[i]);
        }
    }
}

QList<QByteArray> TextArray::lines() const {
    QList<QByteArray> out;
    out.reserve(size());
    for (size_t i = 0; i < texts_.size(); ++i) {
        // A line read with a lone CR inside is written with the blank it reads as, so that no
        // reader that ends lines at a CR sees more lines than there are slots.
        const bool unchanged =
            !read_[i].isNull() && !read_[i].contains('\r') && readsAs(read_[i], texts_[i]);
        out.push_back(unchanged ? read_[i] : encodeLine(texts_[i]));
    }
    return out;
}

void TextArray::exchange(int k, TextArray& other, int j) {
    std::swap((*this)(k), other(j));
    std::swap(read_[static_cast<size_t>(k - 1)], other.read_[static_cast<size_t>(j - 1)]);
}

QString decodeLine(const QByteArray& bytes) {
    // Nearly every line is plain ASCII, which reads the same in either encoding; a decoder
    // costs more than the rest of reading a line.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && !bytes.isEmpty())
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

QString readAsText(const QByteArray& bytes) {
    return controlsAsBlanks(decodeLine(bytes));
}

QByteArray encodeLine(const QString& text) {
    return flattenLineBreaks(text).toUtf8();
}

}  // namespace marvek
