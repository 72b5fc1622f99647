#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The first Latin word of a message outside what it quotes („…“), the code page's name and the
// names given (a path): a word of English left in a Bulgarian message. Empty when none is.
inline QString latinWordIn(QString message, const QStringList& names = {})
{
    for (const QString& name : names)
        message.remove(name);
    static const QRegularExpression quoted(QStringLiteral("„[^“]*“"));
    message.remove(quoted);
    message.remove(QStringLiteral("Windows-1251"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    return latin.match(message).captured();
}
