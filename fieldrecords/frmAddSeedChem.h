#pragma once

#include "fieldrecords/ApplicationForm.h"

// The add form of seeding, chemical and fertilizer records.
class frmAddSeedChem : public fieldrecords::ApplicationForm {
    Q_OBJECT
  public:
    explicit frmAddSeedChem(QWidget* parent = nullptr);
};
