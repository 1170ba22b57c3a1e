#pragma once

// Names of the parts of the transaction layout that the report refresh reaches for after the
// layout is built or loaded. A saved layout keeps these names, so they never change.
namespace LayoutNames {
inline constexpr const char *GroupHeaderBand = "ppGroupHeaderBand2";
inline constexpr const char *DetailBand = "ppDetailBand1";
inline constexpr const char *GroupFooterBand = "ppGroupFooterBand2";
inline constexpr const char *Group = "ppGroup2";
inline constexpr const char *AccountsLabel = "AcctLbl";
inline constexpr const char *DatesLabel = "ppLabel15";
inline constexpr const char *FilterLabel = "ppLabel16";
inline constexpr const char *GroupValue = "ppDBText13";
inline constexpr const char *GroupTotal = "ppDBCalc1";
inline constexpr const char *TotalsOnlyTotal = "ppDBCalc2";
inline constexpr const char *GroupTotalLine = "ppLine3";
inline constexpr const char *TotalsOnlyValue = "ppDBText8";
inline constexpr const char *GrandTotal = "ppDBCalc3";
inline constexpr const char *GrandTotalLine = "ppLine4";
inline constexpr const char *GrandTotalSecondLine = "ppLine5";
}  // namespace LayoutNames
