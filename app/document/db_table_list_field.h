// The table choice of the Access import: the database's tables in a list,
// the first one chosen.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace tarvo::document {

class DBTableListField : public QDialog {
    Q_OBJECT
public:
    DBTableListField(const QStringList& tables, QWidget* parent = nullptr);

    // The chosen table; the first unless the user chose another.
    QString selectedTable() const;

private:
    QListWidget* DBList = nullptr;
};

}  // namespace tarvo::document
