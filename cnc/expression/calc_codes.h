#pragma once
// Token and node codes of the calculator. Stored formulas never see them, but the argument
// stack of multi-argument functions carries them as text, so the numbers are fixed.

enum CalcCode : int {
    cc_end = 0,  // end of formula, or a character no token starts with
    cc_open = 1,
    cc_close = 2,
    cc_plus = 3,
    cc_minus = 4,
    cc_mul = 5,
    cc_div = 6,
    cc_number = 7,
    cc_string = 8,
    cc_name = 9,
    cc_negate = 10,  // node only

    cc_cos = 11,
    cc_sin = 12,
    cc_tg = 13,
    cc_ctg = 14,
    cc_abs = 15,
    cc_sign = 16,
    cc_sqrt = 17,
    cc_ln = 18,
    cc_exp = 19,
    cc_arcsin = 20,
    cc_arccos = 21,
    cc_arctg = 22,
    cc_arcctg = 23,
    cc_sh = 24,
    cc_ch = 25,
    cc_th = 26,
    cc_cth = 27,
    cc_heaviside = 28,
    cc_existvar = 29,
    cc_freevar = 30,
    cc_power = 31,
    cc_lastday = 32,
    cc_frac = 33,
    cc_trunc = 34,
    cc_length = 35,
    cc_trimleft = 38,
    cc_trimright = 39,
    cc_trim = 41,
    cc_eval = 42,
    cc_char = 43,
    cc_ascii = 44,
    cc_upper = 45,
    cc_lower = 46,
    cc_not = 47,
    cc_weekday = 48,
    cc_month = 49,
    cc_year = 50,
    cc_day = 51,
    cc_hour = 52,
    cc_minute = 53,
    cc_sec = 54,
    cc_strtostamp = 55,
    cc_stamptodatestr = 56,
    cc_stamptotimestr = 57,
    cc_stamptostr = 58,
    cc_copy = 60,
    cc_copyto = 61,
    cc_pos = 62,
    cc_delete = 63,
    cc_replace = 64,
    cc_maxval = 65,
    cc_minval = 66,
    cc_sumval = 67,
    cc_avgval = 68,
    cc_iff = 69,
    cc_insert = 70,
    cc_numbase = 71,
    cc_basenum = 72,
    cc_string_fn = 196,
    cc_numeric = 197,
    cc_logic = 198,

    cc_int_div = 200,
    cc_mod = 201,
    cc_concat = 202,
    cc_in = 203,
    cc_and = 210,
    cc_or = 211,
    cc_eq = 220,
    cc_lt = 221,
    cc_le = 222,
    cc_gt = 223,
    cc_ge = 224,
    cc_ne = 225,
    cc_like = 230,
    cc_wildcard = 231,
    cc_comma = 250,
    cc_semicolon = 251,
};

// Result kinds of nodes and of a calculation.
enum CalcKind : unsigned char {
    ck_unset = 0,  // the node keeps the kind it had (the root: the kind guessed from the formula)
    ck_number = 1,
    ck_string = 2,
};

// The kind a node takes from its code before it is evaluated.
CalcKind kind_of_code(int code);

// Functions and operators (10..199) take an argument in parentheses; "^" counts among them
// where it stands in place of an operand.
inline bool is_function_code(int code) { return code >= 10 && code <= 199; }

// The binary operators of the term level: * / and every code from 200 up.
inline bool is_term_operator(int code) { return code == cc_mul || code == cc_div || (code >= 200 && code <= 255); }
