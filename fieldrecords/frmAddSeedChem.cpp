/*
 * The add form is ApplicationForm constructed with Form::Add and the string "frmAddSeedChem".
 */
#include "fieldrecords/frmAddSeedChem.h"

frmAddSeedChem::frmAddSeedChem(QWidget* parent)
    : ApplicationForm(fieldrecords::Form::Add, QStringLiteral("frmAddSeedChem"), parent) {}
