#include "core/View.h"

#include "core/GridLook.h"
#include "core/MainWindowServices.h"
#include "platform/Buttons.h"
#include "platform/Grid.h"
#include "platform/Menus.h"

void View::applyMergeCells(bool merge) {
    if (Grid* grid = currentGrid())
        ApplyMergeCells(*grid, merge);
}

int View::currentRecordId() const {
    const Grid* grid = currentGrid();
    return grid ? grid->currentNumber() : 0;
}

QList<int> View::recordIds() const {
    QList<int> ids;
    if (const Grid* grid = currentGrid())
        for (const int row : grid->rows())
            ids << grid->number(row);
    return ids;
}

void View::offerPrints(PrintOffer offer) {
    m_offer = offer;
    m_onOffer.raise();
    mainWindow().printOfferChanged();
}

Menu& View::addPrintMenu(Menu& popup, const QString& detailAllCaption) {
    Menu& print = control(popup.objectName() + "Print", "Print");
    const auto addItem = [&](const char* name, const QString& caption, MainCommand command,
                             bool PrintOffer::*offered) {
        Action& item = control(print.objectName() + name, caption);
        item.setEnabled(m_offer.*offered);
        item.onClick([command] { mainWindow().run(command); });
        m_onOffer([this, &item, offered] { item.setEnabled(m_offer.*offered); });
        print.add({item});
    };
    addItem("Detail", "Item Detail (selected)", MainCommand::PrintDetail, &PrintOffer::detail);
    addItem("DetailAll", detailAllCaption, MainCommand::PrintDetailAll, &PrintOffer::detailAll);
    addItem("Listing", "Summary Listing", MainCommand::PrintListing, &PrintOffer::listing);
    popup.add({print});
    return print;
}

void View::addPrintButton(Button& button) {
    button.setEnabled(m_offer.listing);
    button.onClick([] { mainWindow().run(MainCommand::PrintListing); });
    m_onOffer([this, &button] { button.setEnabled(m_offer.listing); });
}

void View::keepOwnBackground(Grid& grid) {
    m_plainGrids << &grid;
}

void View::ApplyGridBackColors() {
    for (QTableView* table : findChildren<QTableView*>())
        if (auto* grid = dynamic_cast<Grid*>(table); grid && !m_plainGrids.contains(grid))
            applyGridBackColor(*grid);
}
