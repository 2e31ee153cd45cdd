// Kept in the shape of the published routine: long functions with jumps, Fortran calling style.
// SLATEC-style message handler: xermsg_ frames a message from a routine of a
// library with its seriousness and error number, xerprn_ prints it with a
// prefix, "$$" line breaks and word wrapping on every unit of the list,
// xerhlt_ ends the process, xgetua_ and xsetua_ read and set the unit list.
// Every message is printed in full and a fatal one always ends the process:
// there are no message counts and no per-message control settings.
//
// Contents: xermsg_, xerprn_, xerhlt_, xgetua_, xsetua_.
#include <algorithm>

#include "numerics/fortran_support.h"
#include "numerics/numerics.h"

using numerics::append;

extern "C" {
XerUnits xeruni_ = {0, {0, 0, 0, 0, 0}};
}

namespace {

// Prefixes of the framed lines and the width every line of xermsg_ wraps at.
constexpr char PREFIX_TITLE[] = " ***";
constexpr char PREFIX_TEXT[] = " *  ";
constexpr ftnlen PREFIX_LEN = 4;
int32_t c_wrap = 72;
int32_t c_whole_prefix = -1;  // NPREF < 0: the whole prefix
int32_t c_no_prefix = 0;

// Texts of xermsg_.
constexpr char MSG_INVALID_NERR_OR_LEVEL[] =
    "FATAL ERROR IN...$$ XERMSG -- INVALID ERROR NUMBER OR LEVEL$$ JOB ABORT DUE TO FATAL ERROR.";
constexpr char MSG_TITLE_ROUTINE[] = "MESSAGE FROM ROUTINE ";
constexpr char MSG_TITLE_LIBRARY[] = " IN LIBRARY ";
constexpr char MSG_INFORMATIVE[] = "INFORMATIVE MESSAGE,";
constexpr char MSG_RECOVERABLE[] = "POTENTIALLY RECOVERABLE ERROR,";
constexpr char MSG_FATAL[] = "FATAL ERROR,";
constexpr char MSG_ABORTED[] = " PROGRAM ABORTED.";
constexpr char MSG_CONTINUES[] = " PROGRAM CONTINUES.";
constexpr char MSG_ERROR_NUMBER[] = "ERROR NUMBER = ";
constexpr char MSG_END[] = "END OF MESSAGE";
constexpr char MSG_JOB_ABORT[] = "JOB ABORT DUE TO FATAL ERROR.";
constexpr char MSG_BAD_UNIT_COUNT[] = "INVALID NUMBER OF UNITS, N = ";

constexpr char FMT_I8[] = "(I8)";
char fmt_line[] = "(A)";

template <size_t N>
constexpr ftnlen len(const char (&)[N]) {
  return static_cast<ftnlen>(N - 1);
}

// Writes "(I8)" of V into the 8 characters at BUF.
void write_i8(char* buf, int32_t v) { numerics::write_internal(buf, 8, FMT_I8, v); }

}  // namespace

extern "C" {

int xermsg_(const char* LIBRAR, const char* SUBROU, const char* MESSG, int32_t* NERR,
            int32_t* LEVEL, int32_t librar_len, int32_t subrou_len, int32_t messg_len) {
  // TEMP holds one framed line; LKNTRL prints every message in full and
  // MKNTRL makes every fatal message end the process.
  static char temp[72];
  static ftnlen ltemp;
  static const int32_t lkntrl = 1, mkntrl = 1;
  static char xern1[8];
  static ftnlen i;

  if (*NERR < -9999999 || *NERR > 99999999 || *NERR == 0 || *LEVEL < -1 || *LEVEL > 2) {
    xerprn_(PREFIX_TITLE, &c_whole_prefix, MSG_INVALID_NERR_OR_LEVEL, &c_wrap, PREFIX_LEN,
            len(MSG_INVALID_NERR_OR_LEVEL));
    xerhlt_();
    return 0;
  }

  if (lkntrl > 0) {
    // Title: the routine and the library, at most 16 characters of each.
    ltemp = 0;
    append(temp, &ltemp, MSG_TITLE_ROUTINE, len(MSG_TITLE_ROUTINE));
    append(temp, &ltemp, SUBROU, std::min<ftnlen>(16, i_len(SUBROU, subrou_len)));
    append(temp, &ltemp, MSG_TITLE_LIBRARY, len(MSG_TITLE_LIBRARY));
    append(temp, &ltemp, LIBRAR, std::min<ftnlen>(16, i_len(LIBRAR, librar_len)));
    append(temp, &ltemp, ".", 1);
    xerprn_(PREFIX_TITLE, &c_whole_prefix, temp, &c_wrap, PREFIX_LEN, ltemp);

    // Seriousness and whether the program goes on.
    ltemp = 0;
    if (*LEVEL <= 0) {
      append(temp, &ltemp, MSG_INFORMATIVE, len(MSG_INFORMATIVE));
    } else if (*LEVEL == 1) {
      append(temp, &ltemp, MSG_RECOVERABLE, len(MSG_RECOVERABLE));
    } else {
      append(temp, &ltemp, MSG_FATAL, len(MSG_FATAL));
    }
    if (*LEVEL == 2 && mkntrl == 1) {
      append(temp, &ltemp, MSG_ABORTED, len(MSG_ABORTED));
    } else {
      append(temp, &ltemp, MSG_CONTINUES, len(MSG_CONTINUES));
    }
    xerprn_(PREFIX_TITLE, &c_whole_prefix, temp, &c_wrap, PREFIX_LEN, ltemp);
  }

  xerprn_(PREFIX_TEXT, &c_whole_prefix, MESSG, &c_wrap, PREFIX_LEN, messg_len);

  if (lkntrl > 0) {
    // The error number without the leading blanks of its "(I8)" field.
    write_i8(xern1, *NERR);
    for (i = 1; i < 8 && xern1[i - 1] == ' '; ++i) {
    }
    ltemp = 0;
    append(temp, &ltemp, MSG_ERROR_NUMBER, len(MSG_ERROR_NUMBER));
    append(temp, &ltemp, xern1 + (i - 1), 8 - (i - 1));
    xerprn_(PREFIX_TEXT, &c_whole_prefix, temp, &c_wrap, PREFIX_LEN, ltemp);

    xerprn_(PREFIX_TEXT, &c_whole_prefix, " ", &c_wrap, PREFIX_LEN, 1);
    xerprn_(PREFIX_TITLE, &c_whole_prefix, MSG_END, &c_wrap, PREFIX_LEN, len(MSG_END));
    xerprn_(" ", &c_no_prefix, " ", &c_wrap, 1, 1);
  }

  if (*LEVEL == 2 && mkntrl == 1) {
    xerprn_(PREFIX_TITLE, &c_whole_prefix, MSG_JOB_ABORT, &c_wrap, PREFIX_LEN, len(MSG_JOB_ABORT));
    xerhlt_();
  }
  return 0;
}

int xerprn_(const char* PREFIX, int32_t* NPREF, const char* MESSG, int32_t* NWRAP,
            int32_t prefix_len, int32_t messg_len) {
  static char cbuff[148];
  static int32_t iu[5], nunit;
  static int32_t i, lpref, lwrap, lenmsg, nextc, lpiece, idelta;
  static int32_t i4 = 4;
  // MESSG(k), counted from 1.
  auto messg = [MESSG](int32_t k) { return MESSG + (k - 1); };
  auto is_blank = [&](int32_t k) { return s_cmp(messg(k), " ", 1, 1) == 0; };
  // One line, CBUFF(1:N), to every unit of the list in list order.
  auto write_line = [&](int32_t n) {
    for (i = 1; i <= nunit; ++i) {
      numerics::begin_row(fmt_line, iu[i - 1]);
      numerics::put(cbuff, n);
      e_wsfe();
    }
  };
  // Length of the next line when the rest from NEXTC is cut within the
  // first LWRAP + 1 characters: at the last blank there (dropped), else
  // after LWRAP characters.
  auto cut_at_blank = [&]() {
    idelta = 0;
    for (i = lpiece + 1; i >= 1; --i) {
      if (is_blank(nextc + i - 1)) {
        lpiece = i - 1;
        idelta = 1;
        return;
      }
    }
  };

  // Unit 0 stands for the standard error-message unit.
  xgetua_(iu, &nunit);
  for (i = 1; i <= nunit; ++i) {
    if (iu[i - 1] == 0) iu[i - 1] = i1mach_(&i4);
  }

  // Never more than PREFIX holds: a larger NPREF would read past it.
  lpref = *NPREF < 0 ? i_len(PREFIX, prefix_len) : std::min(*NPREF, i_len(PREFIX, prefix_len));
  lpref = std::min(16, lpref);
  if (lpref != 0) std::copy(PREFIX, PREFIX + lpref, cbuff);
  lwrap = std::max(16, std::min(132, *NWRAP));

  lenmsg = i_len(MESSG, messg_len);
  while (lenmsg > 0 && is_blank(lenmsg)) --lenmsg;
  if (lenmsg == 0) {
    cbuff[lpref] = ' ';
    write_line(lpref + 1);
    return 0;
  }

  nextc = 1;
  while (nextc <= lenmsg) {
    lpiece = i_indx(messg(nextc), "$$", lenmsg + 1 - nextc, 2);
    if (lpiece == 0) {
      // No more breaks: the rest, wrapped.
      idelta = 0;
      lpiece = std::min(lwrap, lenmsg + 1 - nextc);
      if (lpiece < lenmsg + 1 - nextc) cut_at_blank();
    } else if (lpiece == 1) {
      // A break right here prints no line.
      nextc += 2;
      continue;
    } else if (lpiece > lwrap + 1) {
      // The next break is beyond this line: wrap before it.
      lpiece = lwrap;
      cut_at_blank();
    } else {
      lpiece -= 1;
      idelta = 2;
    }
    std::copy(messg(nextc), messg(nextc) + lpiece, cbuff + lpref);
    nextc += lpiece + idelta;
    write_line(lpref + lpiece);
  }
  return 0;
}

int xerhlt_() {
  s_stop("", 0);
  return 0;
}

int xgetua_(int32_t* IUNITA, int32_t* N) {
  static int32_t i;
  if (xeruni_.nunit < 1) {
    xeruni_.nunit = 1;
    xeruni_.iunit[0] = 0;
  }
  *N = xeruni_.nunit;
  for (i = 1; i <= *N; ++i) IUNITA[i - 1] = xeruni_.iunit[i - 1];
  return 0;
}

int xsetua_(int32_t* IUNITA, int32_t* N) {
  static char xern1[8];
  static char text[len(MSG_BAD_UNIT_COUNT) + 8];
  static ftnlen ltext;
  static int32_t i;
  static int32_t c_1 = 1, c_2 = 2;
  if (*N < 1 || *N > 5) {
    write_i8(xern1, *N);
    ltext = 0;
    append(text, &ltext, MSG_BAD_UNIT_COUNT, len(MSG_BAD_UNIT_COUNT));
    append(text, &ltext, xern1, 8);
    xermsg_("SLATEC", "XSETUA", text, &c_1, &c_2, 6, 6, ltext);
    return 0;
  }
  for (i = 1; i <= *N; ++i) xeruni_.iunit[i - 1] = IUNITA[i - 1];
  xeruni_.nunit = *N;
  return 0;
}

}  // extern "C"
