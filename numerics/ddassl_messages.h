// Private to numerics/ and its tests: the messages of ddassl_, written by
// xermsg_ from routine "DDASSL" of library "SLATEC" with their number and
// level. A text is HEAD, then the first number, MIDDLE, the second number
// and TAIL; integers are written "(I8)", reals "(1P,D15.6)" in 16 characters.
#ifndef ASCENT_NUMERICS_DDASSL_MESSAGES_H
#define ASCENT_NUMERICS_DDASSL_MESSAGES_H

#include <cstdint>

namespace numerics {
namespace dassl {

struct Message {
  int32_t nerr;
  int32_t level;  // 1 the program continues, 2 it ends
  const char* head;
  const char* middle;
  const char* tail;
};

constexpr char LIBRARY[] = "SLATEC";
constexpr char ROUTINE[] = "DDASSL";

// Entry with INFO(1) = -1 after a failed call: fatal.
constexpr Message MSG_UNRESOLVED_FAILURE{
    -998, 2, "THE LAST STEP TERMINATED WITH A NEGATIVE VALUE OF IDID = ",
    " AND NO APPROPRIATE ACTION WAS TAKEN.  RUN TERMINATED", ""};

// Illegal input.
constexpr Message MSG_INFO_NOT_01{1, 1, "SOME ELEMENT OF INFO VECTOR IS NOT ZERO OR ONE", "", ""};
constexpr Message MSG_NEQ{2, 1, "NEQ = ", " .LE. 0", ""};
constexpr Message MSG_MAXORD{3, 1, "MAXORD = ", " NOT IN RANGE", ""};
constexpr Message MSG_LRW{4, 1, "RWORK LENGTH NEEDED, LENRW = ", ", EXCEEDS LRW = ", ""};
constexpr Message MSG_LIW{5, 1, "IWORK LENGTH NEEDED, LENIW = ", ", EXCEEDS LIW = ", ""};
constexpr Message MSG_RTOL_NEG{6, 1, "SOME ELEMENT OF RTOL IS .LT. 0", "", ""};
constexpr Message MSG_ATOL_NEG{7, 1, "SOME ELEMENT OF ATOL IS .LT. 0", "", ""};
constexpr Message MSG_TOL_ZERO{8, 1, "ALL ELEMENTS OF RTOL AND ATOL ARE ZERO", "", ""};
constexpr Message MSG_TSTOP_BEHIND_TOUT{9, 1, "INFO(4) = 1 AND TSTOP = ", " BEHIND TOUT = ", ""};
constexpr Message MSG_HMAX{10, 1, "HMAX = ", " .LT. 0.0", ""};
constexpr Message MSG_TOUT_BEHIND_T{11, 1, "TOUT = ", " BEHIND T = ", ""};
constexpr Message MSG_H0_ZERO{12, 1, "INFO(8)=1 AND H0=0.0", "", ""};
constexpr Message MSG_WT_LE_0{13, 1, "SOME ELEMENT OF WT IS .LE. 0.0", "", ""};
constexpr Message MSG_TOUT_TOO_CLOSE{14, 1,
                                     "TOUT = ", " TOO CLOSE TO T = ", " TO START INTEGRATION"};
constexpr Message MSG_TSTOP_BEHIND_T{15, 1, "INFO(4)=1 AND TSTOP = ", " BEHIND T = ", ""};
constexpr Message MSG_ML{17, 1, "ML = ", " ILLEGAL.  EITHER .LT. 0 OR .GT. NEQ", ""};
constexpr Message MSG_MU{18, 1, "MU = ", " ILLEGAL.  EITHER .LT. 0 OR .GT. NEQ", ""};
constexpr Message MSG_TOUT_EQ_T{19, 1, "TOUT = T = ", "", ""};

// Integration failures, with NERR = IDID; the numbers are TN and H (HO for
// the initial derivative).
constexpr Message MSG_TOO_MUCH_ACCURACY{
    -2, 1, "AT T = ",
    " TOO MUCH ACCURACY REQUESTED FOR PRECISION OF MACHINE. RTOL AND ATOL WERE INCREASED TO "
    "APPROPRIATE VALUES",
    ""};
constexpr Message MSG_WT_BECAME_LE_0{-3, 1, "AT T = ", " SOME ELEMENT OF WT HAS BECOME .LE. 0.0",
                                     ""};
constexpr Message MSG_ERROR_TEST_FAILED{-6, 1, "AT T = ", " AND STEPSIZE H = ",
                                        " THE ERROR TEST FAILED REPEATEDLY OR WITH ABS(H)=HMIN"};
constexpr Message MSG_CORRECTOR_FAILED{
    -7, 1, "AT T = ", " AND STEPSIZE H = ",
    " THE CORRECTOR FAILED TO CONVERGE REPEATEDLY OR WITH ABS(H)=HMIN"};
constexpr Message MSG_SINGULAR_MATRIX{
    -8, 1, "AT T = ", " AND STEPSIZE H = ", " THE ITERATION MATRIX IS SINGULAR"};
constexpr Message MSG_CORRECTOR_AND_ERROR_TEST{
    -9, 1, "AT T = ", " AND STEPSIZE H = ",
    " THE CORRECTOR COULD NOT CONVERGE.  ALSO, THE ERROR TEST FAILED REPEATEDLY."};
constexpr Message MSG_IRES_MINUS_ONE{
    -10, 1, "AT T = ", " AND STEPSIZE H = ",
    " THE CORRECTOR COULD NOT CONVERGE BECAUSE IRES WAS EQUAL TO MINUS ONE"};
constexpr Message MSG_IRES_MINUS_TWO{
    -11, 1, "AT T = ", " AND STEPSIZE H = ", " IRES WAS EQUAL TO MINUS TWO"};
constexpr Message MSG_INITIAL_YPRIME{
    -12, 1, "AT T = ", " AND STEPSIZE H = ", " THE INITIAL YPRIME COULD NOT BE COMPUTED"};

}  // namespace dassl
}  // namespace numerics

#endif
