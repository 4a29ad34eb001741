#pragma once

#include "fieldrecords/ApplicationForm.h"

// The edit form of seeding, chemical and fertilizer records: each panel lists the stored
// records of its kind, and a clicked row can be corrected or deleted.
class frmEditSeedChem : public fieldrecords::ApplicationForm {
    Q_OBJECT
  public:
    explicit frmEditSeedChem(QWidget* parent = nullptr);
};
