#include "fieldrecords/ApplicationForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "fieldrecords/ApplicationPanel.h"
#include "windowkit/FormLayout.h"
#include "windowkit/PickList.h"
#include "windowkit/modGlobal.h"

namespace fieldrecords {

ApplicationForm::ApplicationForm(Form form, const QString& name, QWidget* parent)
    : QWidget(parent), m_form(form) {
    const FormSpec& spec = formSpec(m_form);
    setObjectName(name);
    formlayout::setUpFixedWindow(this, spec.width, spec.height);

    for (Kind kind : kKinds)
        m_panels[static_cast<std::size_t>(kind)] = new ApplicationPanel(kind, m_form, this);

    if (m_form == Form::Edit) {
        auto* legend = new QLabel(QStringLiteral("UPA = Units Per Acre"), this);
        legend->setObjectName(QStringLiteral("Label12"));
        legend->setGeometry(formlayout::twipsRect(180, 7800, 2400, 255));
        legend->setFont(formlayout::font(QStringLiteral("Arial Narrow"), 8.25, true));
    }
    cmdExit =
        formlayout::formButton(this, QStringLiteral("cmdExit"), QStringLiteral("Close This Page"),
                               spec.exitRect, spec.exitFont);
    formlayout::onClick(cmdExit, [this] { modGlobal::closeChildWindow(this); });

    // Tab: panel by panel, then "Close This Page", then the lists.
    QList<QWidget*> order;
    for (const ApplicationPanel* panel : m_panels) order << panel->tabOrder();
    order << cmdExit;
    for (const ApplicationPanel* panel : m_panels)
        if (panel->lv) order << panel->lv;
    formlayout::setTabOrder(order);

    Form_Load();
}

void ApplicationForm::Form_Load() {
    modGlobal::loadRecordWindow(this);
    // The dates stand at today, no unit is chosen and no record selected: the panels are
    // made so.
    // Every list is read, whichever failed before: each that fails is logged.
    m_listsRead = LoadPickLists();
    if (m_form == Form::Edit)
        for (ApplicationPanel* panel : m_panels)
            m_listsRead &= panel->list->fill(panel->kind().load);
    panel(Kind::Seed).txt[ApplicationPanel::FieldName]->setFocus(Qt::OtherFocusReason);
}

bool ApplicationForm::LoadPickLists() {
    using crop::IFurrowmark;
    using picklist::Order;
    QList<QComboBox*> crops;
    QList<QComboBox*> suppliers;
    for (ApplicationPanel* panel : m_panels) {
        crops << panel->cbo[ApplicationPanel::Crop];
        suppliers << panel->cbo[ApplicationPanel::Supplier];
    }
    bool read =
        picklist::fill(panel(Kind::Seed).cbo[ApplicationPanel::Type], &IFurrowmark::LoadSeedType,
                       QStringLiteral("SeedType"), Order::Sorted);
    read &=
        picklist::fill(crops, &IFurrowmark::LoadCrop, QStringLiteral("CropType"), Order::Sorted);
    // The add form sorts the suppliers; the edit form lists them as the store gives them.
    read &= picklist::fill(suppliers, &IFurrowmark::LoadSuppliers, QStringLiteral("Supplier"),
                           m_form == Form::Add ? Order::Sorted : Order::AsStored);
    return read;
}

}  // namespace fieldrecords
