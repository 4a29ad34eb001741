-- The record database of an installation. Dates are ISO text; money and rates REAL;
-- quantities and acres INTEGER. Every record key is unique, so one key is one record.
CREATE TABLE tblOwner (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    OwnerID TEXT NOT NULL,
    LName TEXT, FName TEXT, Address TEXT, City TEXT, State TEXT, Zip TEXT, Email TEXT,
    FullName TEXT, FarmName TEXT,
    AddDate TEXT, ModDate TEXT
);
CREATE UNIQUE INDEX uxOwnerID ON tblOwner (OwnerID);

CREATE TABLE tblSupplier (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    SupplierID TEXT NOT NULL,
    Supplier TEXT, Address TEXT, City TEXT, State TEXT, Zip TEXT, Phone TEXT, FAX TEXT,
    Contact TEXT, Email TEXT, URL TEXT, Notes TEXT,
    AddDate TEXT, ModDate TEXT
);
CREATE UNIQUE INDEX uxSupplierID ON tblSupplier (SupplierID);

CREATE TABLE tblExpense (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ExpID TEXT NOT NULL,
    Crop TEXT, FieldName TEXT,
    Seed REAL, Chem REAL, Fert REAL, Fuel REAL, Labor REAL, Maint REAL, Repairs REAL,
    Utils REAL, Parts REAL, Other REAL,
    Notes TEXT,
    AddDate TEXT, ModDate TEXT
);
CREATE UNIQUE INDEX uxExpID ON tblExpense (ExpID);

CREATE TABLE tblSeed (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    SeedID TEXT NOT NULL,
    FieldName TEXT, SeedType TEXT, SeedNumber TEXT, Manufacturer TEXT, Supplier TEXT,
    SeedAmount INTEGER, SeedAmountType TEXT, SeedCost REAL, FieldCrop TEXT, Applicator TEXT,
    RatePerAcre REAL, RatePerAcreQty TEXT, AcresCovered INTEGER, Notes TEXT,
    AppDate TEXT, AddDate TEXT, ModDate TEXT
);
CREATE UNIQUE INDEX uxSeedID ON tblSeed (SeedID);

CREATE TABLE tblChem (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ChemID TEXT NOT NULL,
    FieldName TEXT, ChemType TEXT, ChemNumber TEXT, Manufacturer TEXT, Supplier TEXT,
    ChemAmount INTEGER, ChemAmountType TEXT, ChemCost REAL, FieldCrop TEXT, Applicator TEXT,
    RatePerAcre REAL, RatePerAcreQty TEXT, AcresCovered INTEGER, Notes TEXT,
    AppDate TEXT, AddDate TEXT, ModDate TEXT
);
CREATE UNIQUE INDEX uxChemID ON tblChem (ChemID);

CREATE TABLE tblFert (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FertID TEXT NOT NULL,
    FieldName TEXT, FertType TEXT, FertNumber TEXT, Manufacturer TEXT, Supplier TEXT,
    FertAmount INTEGER, FertAmountType TEXT, FertCost REAL, FieldCrop TEXT, Applicator TEXT,
    RatePerAcre REAL, RatePerAcreQty TEXT, AcresCovered INTEGER, Notes TEXT,
    AppDate TEXT, AddDate TEXT, ModDate TEXT
);
CREATE UNIQUE INDEX uxFertID ON tblFert (FertID);

CREATE TABLE tblWeather (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    WeatherID TEXT NOT NULL,
    ListDate TEXT,
    LowTemp TEXT, HighTemp TEXT, WindDir TEXT, WindSpeed TEXT, Sky TEXT, Humidity TEXT,
    GeneralCond TEXT, Notes TEXT
);
CREATE UNIQUE INDEX uxWeatherID ON tblWeather (WeatherID);

CREATE TABLE tblCropType (ID INTEGER PRIMARY KEY AUTOINCREMENT, CropType TEXT NOT NULL);
CREATE TABLE tblSeedType (ID INTEGER PRIMARY KEY AUTOINCREMENT, SeedType TEXT NOT NULL);
