#!/usr/bin/env python3
"""Transcribes the AscentPilot equation lists from the model document into generated C++.

Usage: tools/transcribe_equations.py MODEL_DOCUMENT.md [OUTPUT_DIR]

Reads, from the markdown document that describes the model AscentPilot, the derivative
block, output block 5, the alias copies of output blocks 6 and 7, the parameter binding
rows and the zero-crossing table, and writes four include files into OUTPUT_DIR
(default: model/): ascent_fmu_ode_gen.inc, ascent_fmu_output_gen.inc,
ascent_fmu_alias_gen.inc and ascent_fmu_bind_gen.inc. It checks what it transcribes (counts, every algebraic variable
but the inputs written exactly once over the derivative and output blocks, every alias
target distinct) and stops with an error instead of writing anything doubtful.
Run once; the outputs are committed, the script is kept to show where they came from.
"""
import os
import re
import sys

N_ALGEBRAICS = 221
INPUTS = range(214, 221)


def fail(msg):
    sys.exit("transcribe_equations: " + msg)


def section(text, title):
    """Text of the top-level section whose heading ends with ': <title>'."""
    m = re.search(r"^# [^\n]*: " + re.escape(title) + r"\n(.*?)(?=^# )", text, re.S | re.M)
    if not m:
        fail("section not found: " + title)
    return m.group(1)


def after_line(body, anchor):
    """Lines following the line that starts with `anchor`, up to the first blank line."""
    lines = body.split("\n")
    for i, line in enumerate(lines):
        if line.startswith(anchor):
            out = []
            for nxt in lines[i + 1:]:
                if not nxt.strip():
                    break
                out.append(nxt)
            return out
    fail("anchor not found: " + anchor)


VAR = r"(?:a|p|x)\[\d+\]|der x\[\d+\]"


def cvar(ref):
    ref = ref.strip()
    m = re.fullmatch(r"der x\[(\d+)\]", ref)
    if m:
        return "DX[%s]" % m.group(1)
    m = re.fullmatch(r"([apx])\[(\d+)\]", ref)
    if not m:
        fail("not a variable: " + ref)
    return {"a": "A", "p": "P", "x": "X"}[m.group(1)] + "[" + m.group(2) + "]"


def form_args(argtext):
    """Operands of Form(...): separated by ',' or ';', each optionally named ('u1 a[17]')."""
    out = []
    for piece in re.split(r"[;,]", argtext):
        m = re.fullmatch(r"\s*(?:\w+ )?(" + VAR + r")\s*", piece)
        if not m:
            fail("bad operand: " + piece)
        out.append(m.group(1))
    return out


def strip_notes(line):
    # Explanatory parentheses such as "(the components of the input ...)" carry no equation.
    line = re.sub(r" \((?:the|Part)[^()]*\)", "", line)
    return line.rstrip().rstrip(".")


ALG_NAMES = {}


def assignment(stmt, written):
    """C++ for one 'target := expression' statement; records the algebraic it writes."""
    m = re.fullmatch(r"\s*(" + VAR + r")(?: `[^`]*`)? := (.*)", stmt)
    if not m:
        fail("not an assignment: " + stmt)
    target, expr = m.group(1), m.group(2).strip()
    ta = re.fullmatch(r"a\[(\d+)\]", target)
    if ta:
        written.append(int(ta.group(1)))
    lhs = cvar(target)
    f = re.fullmatch(r"(\w+)\((.*)\)", expr)
    if f:
        name, args = f.group(1), form_args(f.group(2))
        c = [cvar(a) for a in args]
        if name == "Abs" and len(c) == 1:
            return "%s = absValue(%s);" % (lhs, c[0])
        if name == "Gain" and len(c) == 2:
            return "%s = gain(%s, %s);" % (lhs, c[0], c[1])
        if name == "Add" and len(c) == 4:
            return "%s = add(%s);" % (lhs, ", ".join(c))
        if name == "Add3" and len(c) == 6:
            return "%s = add3(%s);" % (lhs, ", ".join(c))
        if name == "Switch" and len(c) == 3:
            return "%s = switchValue(%s);" % (lhs, ", ".join(c))
        if name == "Step" and len(c) == 3:
            return "%s = step(%s);" % (lhs, ", ".join(c))
        if name == "BooleanStep" and len(c) == 2:
            return "booleanStep(data, &%s, %s, %s);" % (lhs, c[0], c[1])
        if name == "Limiter" and len(c) == 3:
            u = re.fullmatch(r"a\[(\d+)\]", args[0])
            if not u:
                fail("limiter input must be algebraic: " + stmt)
            return "%s = limiter(data, %s, %s, %s);" % (lhs, u.group(1), c[1], c[2])
        fail("unknown form: " + stmt)
    b = re.fullmatch(r"(" + VAR + r")\s*(·|\+|-)\s*(" + VAR + r")", expr)
    if b:
        op = {"·": "*", "+": "+", "-": "-"}[b.group(2)]
        return "%s = %s %s %s;" % (lhs, cvar(b.group(1)), op, cvar(b.group(3)))
    fail("unknown expression: " + stmt)


def top_level_split(text):
    """Statements separated by '; ' outside parentheses (Add3 operands use ';' too)."""
    parts, depth, cur = [], 0, ""
    for i, ch in enumerate(text):
        depth += ch == "("
        depth -= ch == ")"
        if ch == ";" and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    return [p.strip() for p in parts]


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def linear_equations(line, written):
    m = re.fullmatch(r"Linear equations (ode|init) ([\d, ]+): (.*) from (a\[\d+\])·x = (.*)", line)
    if not m:
        fail("bad linear equations: " + line)
    label = "BLT_ODE" if m.group(1) == "ode" else "BLT_INIT"
    idx = [int(v) for v in m.group(2).split(",")]
    xs = [v.strip() for v in m.group(3).split(",")]
    coef = m.group(4)
    bs = [v.strip() for v in m.group(5).split(",")]
    if not (len(idx) == len(xs) == len(bs)):
        fail("linear equation lists differ in length: " + line)
    out = []
    for n, x, b in zip(idx, xs, bs):
        xi, ai, bi = (int(re.fullmatch(r"a\[(\d+)\]", v).group(1)) for v in (x, coef, b))
        written.append(xi)
        out.append("linearEquation(data, %s, %d, &A[%d], %s, A[%d], %s, A[%d], %s);"
                   % (label, n, xi, cstr(ALG_NAMES[xi]), ai, cstr(ALG_NAMES[ai]), bi,
                      cstr(ALG_NAMES[bi])))
    return out


def derivative_block(body, written):
    lines = after_line(body, "Derivative block (`chunkFunction_8`")
    operands = {}
    out = []
    for line in lines:
        m = re.fullmatch(r"(\d+)\. (.*)", line)
        if not m:
            fail("bad derivative block line: " + line)
        step, stmt = int(m.group(1)), strip_notes(m.group(2))
        d = re.fullmatch(r"(" + VAR + r")(?: `[^`]*`)? := Derivative-block (output|derivative) "
                         r"with (.*)", stmt)
        if not d:
            out.append(assignment(stmt, written))
            continue
        target, kind, rest = d.group(1), d.group(2), d.group(3)
        o = re.fullmatch(r"k = (p\[\d+\]), u = (a\[\d+\]), x = (x\[\d+\]), T = (p\[\d+\]), "
                         r'texts "([^"]*)" and "([^"]*)"', rest)
        if o:
            ops = o.groups()
        elif rest == "the same operands":
            ops = operands[step - 1]
        else:
            r = re.fullmatch(r"the operands of step (\d+)", rest)
            if not r:
                fail("bad derivative operands: " + line)
            ops = operands[int(r.group(1))]
        operands[step] = ops
        ta = re.fullmatch(r"a\[(\d+)\]", target)
        if ta:
            written.append(int(ta.group(1)))
        fn = "derivativeBlockOutput" if kind == "output" else "derivativeBlockDerivative"
        out.append("%s = %s(data, %s, %s, %s, %s, %s, %s);"
                   % (cvar(target), fn, cvar(ops[0]), cvar(ops[1]), cvar(ops[2]), cvar(ops[3]),
                      cstr(ops[4]), cstr(ops[5])))
    return out


def output_block5(body, written):
    lines = after_line(body, "Output block 5 first takes 18 string buffers")
    out = []
    for line in lines:
        m = re.fullmatch(r"(\d+)\. (.*)", line)
        if not m:
            fail("bad block 5 line: " + line)
        text = strip_notes(m.group(2))
        if text.startswith("Linear equations"):
            out += linear_equations(text, written)
        elif text.startswith("Only if the record's `checkAssertions`"):
            a = re.fullmatch(r'.*`forward_controller\.limiter` with label "ode" and index (\d+), '
                             r"then that of `controller\.limiter` with index (\d+)", text)
            if not a:
                fail("bad assertion line: " + line)
            out.append("limiterAssertions(data, BLT_ODE, %s, %s, buffers);" % a.groups())
        else:
            out += [assignment(s, written) for s in top_level_split(text)]
    return out


def alias_copies(body, anchor, written):
    lines = after_line(body, anchor)
    if len(lines) != 1:
        fail("alias list is not one line: " + anchor)
    rows = []
    for stmt in lines[0].rstrip(".").split("; "):
        m = re.fullmatch(r"a\[(\d+)\] := ([ap])\[(\d+)\]", stmt.strip())
        if not m:
            fail("bad alias copy: " + stmt)
        written.append(int(m.group(1)))
        rows.append((int(m.group(1)), m.group(2), int(m.group(3))))
    return rows


def binding_rows(body):
    out = []
    number = 0
    for line in body.split("\n"):
        m = re.fullmatch(r"\| (\d+) \| (.*?) \| (.*) \|", line)
        if not m:
            continue
        number += 1
        if int(m.group(1)) != number:
            fail("binding rows out of order at " + m.group(1))
        rule, meaning = m.group(2), m.group(3)
        plain = re.fullmatch(r"p\[(\d+)\] := (-?)p\[(\d+)\]", rule)
        zero = re.fullmatch(r"p\[(\d+)\] := 1\.0 if abs\(p\[(\d+)\]\) < 2\^-53.*else 0\.0", rule)
        quot = re.fullmatch(r"p\[(\d+)\] := max\(p\[(\d+)\] / p\[(\d+)\], 1e-14\)", rule)
        if plain:
            t, neg, s = plain.groups()
            out.append("if (bound[%s]) P[%s] = %sP[%s];" % (t, t, neg, s))
        elif zero:
            out.append("bindZeroGain(data, %s, %s);" % zero.groups())
        elif quot:
            texts = re.search(r'texts "([^"]*)" and "([^"]*)"', meaning)
            if not texts:
                # The controller row refers to the forward controller's row ("as row 16").
                fail("time constant row without texts: " + line)
            t, n, d = quot.groups()
            out.append("bindTimeConstant(data, %s, %s, %s, %s, %s);"
                       % (t, n, d, cstr(texts.group(1)), cstr(texts.group(2))))
        else:
            fail("unknown binding row: " + line)
    if number != 26:
        fail("expected 26 binding rows, found %d" % number)
    return out


def zero_crossings(body):
    rows = []
    for line in body.split("\n"):
        m = re.fullmatch(r'\| (\d+) \| \(([ap])\[(\d+)\], ([ap])\[(\d+)\]\) \| "([^"]*)" \|', line)
        if m:
            rows.append(m.groups())
    if [int(r[0]) for r in rows] != [0, 1, 2, 3]:
        fail("zero-crossing table incomplete")
    return rows


def header(purpose):
    return ("/* %s; generated by tools/transcribe_equations.py from the AscentPilot model"
            " document, do not edit. */\n" % purpose)


def main():
    if len(sys.argv) < 2:
        fail("usage: transcribe_equations.py MODEL_DOCUMENT.md [OUTPUT_DIR]")
    text = open(sys.argv[1], encoding="utf-8").read() + "\n# end\n"
    outdir = sys.argv[2] if len(sys.argv) > 2 else "model"

    tables = section(text, "Model description tables")
    for i, name in re.findall(r"(?:^|; )(\d+) `([^`]+)`", tables, re.M):
        ALG_NAMES.setdefault(int(i), name)
    if sorted(ALG_NAMES) != list(range(N_ALGEBRAICS)):
        fail("algebraic names incomplete")

    written = []
    ode = derivative_block(section(text, "Derivative equations"), written)
    if len(written) != 15:
        fail("derivative block writes %d algebraics, expected 15" % len(written))
    out_body = section(text, "Output equations")
    blk5 = output_block5(out_body, written)
    if len(written) != 15 + 44:
        fail("block 5 writes %d algebraics, expected 44" % (len(written) - 15))
    blk6 = alias_copies(out_body, "Output block 6 (returns 1)", written)
    blk7 = alias_copies(out_body, "Output block 7 (returns 1)", written)
    if (len(blk6), len(blk7)) != (99, 56):
        fail("alias counts %d, %d, expected 99, 56" % (len(blk6), len(blk7)))
    expected = sorted(set(range(N_ALGEBRAICS)) - set(INPUTS))
    if sorted(written) != expected:
        fail("algebraics not written exactly once")
    bind = binding_rows(section(text, "Parameter and variable binding"))
    zc = zero_crossings(section(text, "Zero crossings, relations, division and assertions"))

    ind = "  "
    with open(os.path.join(outdir, "ascent_fmu_ode_gen.inc"), "w") as f:
        f.write(header("AscentPilot derivative block and zero-crossing table"))
        f.write("\n/* Derivative block: controllers up to the limiter outputs, and both derivatives. */\n")
        f.write("static int chunkFunction_8(DATA* data) {\n")
        f.write(ind + "double* const X = data->states;\n" + ind + "double* const DX = data->derivatives;\n")
        f.write(ind + "double* const A = data->algebraics;\n" + ind + "const double* const P = data->parameters;\n")
        for s in ode:
            f.write(ind + s + "\n")
        f.write(ind + "return 1;\n}\n")
        f.write("\n/* Zero crossings: scaledDiff(first, second); positive while the relation is false. */\n")
        f.write("static const ZeroCrossingDef zeroCrossingDefs[] = {\n")
        for idx, k1, i1, k2, i2, txt in zc:
            f.write("    {{%s, %s}, {%s, %s}, %s},\n" % (
                "VAR_ALGEBRAIC" if k1 == "a" else "VAR_PARAMETER", i1,
                "VAR_ALGEBRAIC" if k2 == "a" else "VAR_PARAMETER", i2, cstr(txt)))
        f.write("};\n")

    with open(os.path.join(outdir, "ascent_fmu_output_gen.inc"), "w") as f:
        f.write(header("AscentPilot output block 5"))
        f.write("\n/* Output block 5: converters, forward limiter, switches, steps, sums, outputs,\n"
                " * control errors, then the limiter assertions (buffers: their string scratch). */\n")
        f.write("static void outputBlock5Equations(DATA* data, modelica_string* buffers) {\n")
        f.write(ind + "double* const A = data->algebraics;\n" + ind + "const double* const P = data->parameters;\n")
        for s in blk5:
            f.write(ind + s + "\n")
        f.write("}\n")

    with open(os.path.join(outdir, "ascent_fmu_alias_gen.inc"), "w") as f:
        f.write(header("AscentPilot alias copies of output blocks 6 and 7"))
        for name, rows in (("outputBlock6Copies", blk6), ("outputBlock7Copies", blk7)):
            f.write("\n/* Alias copies (target algebraic := source), in evaluation order. */\n")
            f.write("static const AliasCopy %s[] = {\n" % name)
            for t, k, s in rows:
                f.write("    {%d, {%s, %d}},\n" % (t, "VAR_ALGEBRAIC" if k == "a" else "VAR_PARAMETER", s))
            f.write("};\n")
        f.write("static_assert(sizeof(outputBlock6Copies) / sizeof(AliasCopy) == %d, \"block 6\");\n" % len(blk6))
        f.write("static_assert(sizeof(outputBlock7Copies) / sizeof(AliasCopy) == %d, \"block 7\");\n" % len(blk7))
        # The same copies as straight-line code: what the output equations run, without a
        # table walk and a kind test per copy.
        for name, rows in (("copyOutputBlock6Aliases", blk6), ("copyOutputBlock7Aliases", blk7)):
            f.write("\n/* The copies of the table above, in the same order. */\n")
            f.write("static inline void %s(DATA* data) {\n" % name)
            f.write(ind + "double* const A = data->algebraics;\n")
            if any(k != "a" for _, k, _ in rows):
                f.write(ind + "const double* const P = data->parameters;\n")
            for t, k, src in rows:
                f.write(ind + "A[%d] = %s[%d];\n" % (t, "A" if k == "a" else "P", src))
            f.write("}\n")

    with open(os.path.join(outdir, "ascent_fmu_bind_gen.inc"), "w") as f:
        f.write(header("AscentPilot parameter binding rows"))
        f.write("\n/* Binding equations of the derived parameters, in evaluation order; each assignment\n"
                " * only where parameters_bound_equation is 1. */\n")
        f.write("static void bindParameterRows(DATA* data) {\n")
        f.write(ind + "double* const P = data->parameters;\n" + ind + "const uint8_t* const bound = globalData->parameters_bound_equation;\n")
        for s in bind:
            f.write(ind + s + "\n")
        f.write("}\n")


if __name__ == "__main__":
    main()
