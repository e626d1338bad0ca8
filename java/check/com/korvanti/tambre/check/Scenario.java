package com.korvanti.tambre.check;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * One script of the JNI check with what it asks of the host and of the trace, written in comment
 * lines that the runner skips:
 *   # jvm host lacking              the host classes to run with (default: host)
 *   # jvm answer NAME V1 V2 ...     the query answers these in turn, the last one from then on
 *   # jvm throw METHOD              the host method throws once it has recorded its call
 *   # jvm options ARGS...           more runner options (--size 1280x540 ...); $SERVER is the
 *                                   promotion server that scripts/jni-check started
 *   # expect LINE                   a later trace line is exactly LINE
 *   # expect~ TEXT                  a later trace line contains TEXT
 *   # expect-none TEXT              no trace line between the matches around it contains TEXT
 */
final class Scenario {
    enum Kind { LINE, CONTAINS, NONE }

    static final class Expect {
        final Kind kind;
        final String text;
        final int line;

        Expect(Kind kind, String text, int line) {
            this.kind = kind;
            this.text = text;
            this.line = line;
        }

        boolean matches(String traceLine) {
            return kind == Kind.LINE ? traceLine.equals(text) : traceLine.contains(text);
        }

        @Override
        public String toString() {
            return "line " + line + ": " + (kind == Kind.LINE ? "" : kind == Kind.CONTAINS ? "~" : "none ") + text;
        }
    }

    final Path path;
    String host = "host";
    final List<String> options = new ArrayList<>();
    final Map<String, Integer[]> answers = new LinkedHashMap<>();
    final List<String> throwing = new ArrayList<>();
    final List<Expect> expects = new ArrayList<>();

    private Scenario(Path path) {
        this.path = path;
    }

    String name() {
        return path.getFileName().toString().replaceFirst("\\.script$", "");
    }

    static Scenario read(Path path) throws IOException {
        Scenario s = new Scenario(path);
        List<String> lines = Files.readAllLines(path, StandardCharsets.UTF_8);
        for (int i = 0; i < lines.size(); ++i) {
            String line = lines.get(i).stripLeading();
            int number = i + 1;
            if (line.startsWith("# jvm ")) {
                s.directive(line.substring(6).strip().split("\\s+"), number);
            } else if (line.startsWith("# expect ")) {
                s.expects.add(new Expect(Kind.LINE, line.substring(9), number));
            } else if (line.startsWith("# expect~ ")) {
                s.expects.add(new Expect(Kind.CONTAINS, line.substring(10), number));
            } else if (line.startsWith("# expect-none ")) {
                s.expects.add(new Expect(Kind.NONE, line.substring(14), number));
            } else if (line.startsWith("# expect")) {
                throw new IOException(path + ":" + number + ": unknown expectation: " + line);
            }
        }
        return s;
    }

    private void directive(String[] w, int number) throws IOException {
        String where = path + ":" + number + ": ";
        switch (w[0]) {
            case "host" -> host = w[1];
            case "throw" -> throwing.add(w[1]);
            case "options" -> {
                for (String option : Arrays.asList(w).subList(1, w.length)) {
                    if (option.contains("$SERVER")) {
                        String server = System.getProperty("tambre.server");
                        if (server == null) throw new IOException(where + "$SERVER: no promotion server was started");
                        option = option.replace("$SERVER", server);
                    }
                    options.add(option);
                }
            }
            case "answer" -> {
                if (w.length < 3) throw new IOException(where + "answer needs NAME and values");
                Integer[] values = new Integer[w.length - 2];
                try {
                    for (int i = 2; i < w.length; ++i) values[i - 2] = Integer.parseInt(w[i]);
                } catch (NumberFormatException e) {
                    throw new IOException(where + "answer values are integers");
                }
                answers.put(w[1], values);
            }
            default -> throw new IOException(where + "unknown jvm directive: " + w[0]);
        }
    }

    /** What the trace lacks or has too much of; empty when it meets every expectation. */
    List<String> unmet(List<String> trace) {
        List<String> problems = new ArrayList<>();
        List<Expect> none = new ArrayList<>();
        int from = 0;
        for (Expect e : expects) {
            if (e.kind == Kind.NONE) {
                none.add(e);
                continue;
            }
            int at = from;
            while (at < trace.size() && !e.matches(trace.get(at))) ++at;
            if (at == trace.size()) {
                problems.add("missing after trace line " + from + ": " + e);
                return problems;
            }
            forbid(none, trace, from, at, problems);
            from = at + 1;
        }
        forbid(none, trace, from, trace.size(), problems);
        return problems;
    }

    private static void forbid(List<Expect> none, List<String> trace, int from, int to, List<String> problems) {
        for (Expect e : none) {
            for (int i = from; i < to; ++i) {
                if (e.matches(trace.get(i))) problems.add("trace line " + i + " should not be there: " + e);
            }
        }
        none.clear();
    }
}
