#pragma once

#include "GridModel.h"

#include <QAbstractTableModel>

// Shows a GridModel to the toolkit's table view (used by Grid only): texts, colours,
// alignment and check boxes by role, and the edit flags the model allows.
class GridTableModel : public QAbstractTableModel, public GridModel::Listener
{
    Q_OBJECT
public:
    explicit GridTableModel(GridModel &grid, QObject *parent = nullptr);
    ~GridTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void gridShapeChanged() override;
    void gridCellsChanged(int row1, int col1, int row2, int col2) override;
    void gridWidthsChanged() override;
    void gridViewChanged() override;
    void gridEditReturned() override;

Q_SIGNALS:
    void shapeChanged();
    void cellsChanged(int row1, int col1, int row2, int col2);
    void widthsChanged();
    void viewChanged();
    void editReturned();

private:
    GridModel &m_grid;
    int m_rows = 0;
    int m_cols = 0;
};
