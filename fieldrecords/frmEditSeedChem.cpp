/*
 * The edit form is ApplicationForm constructed with Form::Edit and the string "frmEditSeedChem".
 */
#include "fieldrecords/frmEditSeedChem.h"

frmEditSeedChem::frmEditSeedChem(QWidget* parent)
    : ApplicationForm(fieldrecords::Form::Edit, QStringLiteral("frmEditSeedChem"), parent) {}
