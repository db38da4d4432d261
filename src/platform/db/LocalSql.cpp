/*
 * Reads a statement once from left to right and cuts it at its table names, so stored names can be
 * filled in later without reading it again. parse() gathers the text pieces, tables and
 * parameters; translated() joins the pieces with the quoted stored names between them. The last
 * bare word decides whether a double-quoted text is a table or a string, so whatever else is read,
 * except white space, clears it.
 */
#include "platform/db/LocalSql.h"

#include "platform/db/SqlDialect.h"

#include <QSet>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool introducesTable(const QString &word)
{
    static const QSet<QString> keywords = {QStringLiteral("FROM"), QStringLiteral("UPDATE"),
                                           QStringLiteral("INTO"), QStringLiteral("JOIN"),
                                           QStringLiteral("TABLE")};
    return keywords.contains(word.toUpper());
}

QString stringLiteral(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Reads a quoted text starting at s[i] (the quote), returning its content; i ends after it.
QString readQuoted(const QString &s, qsizetype &i)
{
    const QChar quote = s[i++];
    QString content;
    while (i < s.size()) {
        if (s[i] == quote) {
            // A doubled quote stands for one quote of the content: 'it''s' gives it's. Without a
            // closing quote the content runs to the end of the statement.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                content += quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        content += s[i++];
    }
    return content;
}

} // namespace

LocalSql::Parsed LocalSql::parse(const QString &statement)
{
    Parsed out;
    QString piece;
    QString lastWord;
    qsizetype i = 0;
    while (i < statement.size()) {
        const QChar c = statement[i];
        if (c == QLatin1Char('"')) {
            const QString content = readQuoted(statement, i);
            if (introducesTable(lastWord)) {
                // The text so far is closed off before each table, even when empty, which keeps
                // pieces one longer than tables. SELECT * FROM "A.db" WHERE X = :P gives the
                // pieces "SELECT * FROM " and " WHERE X = $1".
                out.pieces.append(piece);
                out.tables.append(content);
                piece.clear();
            } else {
                piece += stringLiteral(content);
            }
            lastWord.clear();
        } else if (c == QLatin1Char('\'')) {
            piece += stringLiteral(readQuoted(statement, i));
            lastWord.clear();
        } else if (c == QLatin1Char(':') && i + 1 < statement.size()
                   && isWordChar(statement[i + 1])) {
            qsizetype end = i + 1;
            while (end < statement.size() && isWordChar(statement[end]))
                ++end;
            const QString name = statement.mid(i + 1, end - i - 1).toUpper();
            // The place in the list is the placeholder's number, so :A, :B and :a become $1, $2
            // and $1.
            if (!out.parameters.contains(name))
                out.parameters.append(name);
            piece += QLatin1Char('$') + QString::number(out.parameters.indexOf(name) + 1);
            i = end;
            lastWord.clear();
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < statement.size() && isWordChar(statement[end]))
                ++end;
            lastWord = statement.mid(i, end - i);
            piece += lastWord;
            i = end;
        } else {
            // White space keeps the word, so FROM still counts for the quoted name after it; a
            // bracket or operator ends its effect.
            if (!c.isSpace())
                lastWord.clear();
            piece += c;
            ++i;
        }
    }
    // The rest after the last table, or the whole statement when it names none, so pieces.first()
    // exists even for an empty statement.
    out.pieces.append(piece);
    return out;
}

TranslatedSql LocalSql::Parsed::translated(const TableNameMap &tableName) const
{
    TranslatedSql out{pieces.first(), parameters};
    for (qsizetype t = 0; t < tables.size(); ++t)
        out.sql += SqlDialect::quoteIdentifier(tableName(tables[t])) + pieces[t + 1];
    return out;
}

TranslatedSql LocalSql::translate(const QString &statement, const TableNameMap &tableName)
{
    return parse(statement).translated(tableName);
}

QStringList LocalSql::parameterNames(const QString &statement)
{
    return parse(statement).parameters;
}
