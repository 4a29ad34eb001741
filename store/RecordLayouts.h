#pragma once

// The positions of the record arrays that the store's members take, and of the record
// lists' columns that the edit windows copy back into their fields. Both sides of the
// interface read and write the arrays by these names only, so that a value can't land
// in another value's place. The arrays' order and lengths are part of the interface.
namespace crop {

// strText of AddSeed, UpdateSeed, AddChemical, UpdateChemical, AddFertilizer and
// UpdateFertilizer.
namespace ApplicationText {
enum : int {
    RecordNumber,
    FieldName,
    Type,
    Number,  // the seed or product number
    Manufacturer,
    Supplier,
    Unit,  // of the quantity
    Crop,
    Applicator,
    Notes,
    RateUnit,  // of the rate per acre
};
inline constexpr int kLength = 12;  // as the windows hand it; the last element is unused
}  // namespace ApplicationText

// intNumbers of the same members; a kind's window may hand more elements, unused.
namespace ApplicationNumber {
enum : int { Quantity, Acres };
}

// strText of AddExpenses and UpdateExpenses.
namespace ExpenseText {
enum : int { RecordNumber, Crop, FieldName, Notes };
inline constexpr int kLength = 5;  // the last element is unused
}  // namespace ExpenseText

// sngmoney of AddExpenses and UpdateExpenses: the ten costs in the order of their
// columns.
namespace ExpenseAmount {
enum : int { Seed, Chem, Fert, Fuel, Labor, Maint, Repairs, Utils, Parts, Other };
inline constexpr int kCosts = Other + 1;
inline constexpr int kLength = kCosts + 1;  // the last element is unused, zero
}  // namespace ExpenseAmount

// strText of AddSupplier and UpdateSupplier.
namespace SupplierText {
enum : int {
    RecordNumber,
    Name,
    Address,
    City,
    State,
    Zip,
    Phone,
    Fax,
    Contact,
    Email,
    Url,
    Notes,
};
inline constexpr int kLength = 13;  // the last element is unused
}  // namespace SupplierText

// strText of AddWeather and UpdateWeather; the numbers are texts as typed.
namespace WeatherText {
enum : int {
    RecordNumber,
    LowTemp,
    HighTemp,
    WindDir,
    WindSpeed,
    Sky,
    Barometer,
    Conditions,
    Notes,
};
inline constexpr int kLength = 10;  // the last element is unused
}  // namespace WeatherText

// strText of AddOwner and UpdateOwner; the update reads no record number.
namespace OwnerText {
enum : int {
    LastName,
    FirstName,
    Address,
    City,
    State,
    Zip,
    Email,
    FullName,
    FarmName,
    RecordNumber,
};
inline constexpr int kLength = 11;  // the last element is unused
}  // namespace OwnerText

// The columns of the record lists, the record number first.

namespace ApplicationColumn {
enum : int {
    RecordNumber,
    FieldName,
    Type,
    Number,
    Manufacturer,
    Supplier,
    Quantity,
    Unit,
    Cost,
    Crop,
    Applicator,
    Rate,
    RateUnit,
    Acres,
    Date,
    Notes,
    kCount
};
}  // namespace ApplicationColumn

namespace ExpenseColumn {
enum : int {
    RecordNumber,
    Crop,
    FieldName,
    FirstCost,  // the ten costs in the order of ExpenseAmount
    Notes = FirstCost + ExpenseAmount::kCosts,
    Date,
    kCount
};
}  // namespace ExpenseColumn

namespace SupplierColumn {
enum : int {
    RecordNumber,
    Name,
    Address,
    City,
    State,
    Zip,
    Phone,
    Fax,
    Contact,
    Email,
    Url,
    Notes,
    kCount
};
}  // namespace SupplierColumn

namespace WeatherColumn {
enum : int {
    RecordNumber,
    Date,
    LowTemp,
    HighTemp,
    WindDir,
    WindSpeed,
    Sky,
    Barometer,
    Conditions,
    Notes,
    kCount
};
}  // namespace WeatherColumn

}  // namespace crop
