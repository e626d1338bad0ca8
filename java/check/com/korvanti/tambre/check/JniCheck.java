package com.korvanti.tambre.check;

import com.korvanti.tambre.Headless;
import com.korvanti.tambre.TambreNative;
import com.korvanti.tambre.desktop.HostRecord;
import com.korvanti.tambre.window.LobbyBackSkip;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HexFormat;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * Runs the library in this JVM on the scripts written for this JVM's host classes and checks that
 * the host received exactly the calls the library traced, from the library's own thread, which is
 * detached once the run is over, and that the trace meets each script's expectations. The host's
 * quit question and its skip of the one that comes with the lobby's closing are log lines of the trace.
 * usage: JniCheck HOST OUT_DIR SCRIPT...  (HOST: host or lacking, the host classes this JVM has)
 */
public final class JniCheck {
    private static final String SHOW_APP = "com/pp/sdk/KestPPUtil.showApp (Ljava/lang/String;)V ";
    static final String QUIT_QUESTION = "JniCheck: the host asks whether to quit";

    private JniCheck() {}

    public static int run(String[] args) throws IOException {
        if (args.length < 3) {
            System.err.println("usage: JniCheck HOST OUT_DIR SCRIPT...");
            return 2;
        }
        String host = args[0];
        Path out = Path.of(args[1]);
        Files.createDirectories(out);
        int failures = 0;
        failures += report("host classes hidden from the system class loader", hostClassesHidden());
        if (host.equals("host")) failures += report("package names as UTF-8", packageNames());
        failures += report("queries answered, missing and throwing", queries(host));
        if (host.equals("host")) failures += report("the log to a Java listener, a package without assets", logListener(out));
        for (String file : Arrays.copyOfRange(args, 2, args.length)) {
            Scenario scenario;
            try {
                scenario = Scenario.read(Path.of(file));
            } catch (IOException e) {
                failures += report(file, List.of(e.getMessage()));
                continue;
            }
            if (!scenario.host.equals(host)) continue;
            failures += report(host + "/" + scenario.name(), play(scenario, out));
        }
        return failures == 0 ? 0 : 1;
    }

    private static int report(String name, List<String> problems) {
        System.out.println("jni-check: " + (problems.isEmpty() ? "ok   " : "FAIL ") + name);
        for (String p : problems) System.out.println("    " + p);
        return problems.isEmpty() ? 0 : 1;
    }

    // Lookups by FindClass from a thread the JVM did not start would fail here.
    private static List<String> hostClassesHidden() {
        try {
            ClassLoader.getSystemClassLoader().loadClass("com.korvanti.tambre.PellowActivity");
            return List.of("the system class loader sees PellowActivity; the check proves nothing of the library's loader");
        } catch (ClassNotFoundException expected) {
            return List.of();
        }
    }

    // What reaches Java for names that modified UTF-8 would spell differently, and for bytes that are
    // not UTF-8 at all.
    private static List<String> packageNames() {
        Object[][] cases = {
            {"com.example.app".getBytes(StandardCharsets.UTF_8), "com.example.app"},
            {"com.例え.アプリ".getBytes(StandardCharsets.UTF_8), "com.例え.アプリ"},
            {"com.smile.\uD83D\uDE00".getBytes(StandardCharsets.UTF_8), "com.smile.\uD83D\uDE00"},
            {new byte[] {'a', 0, 'b'}, "a\u0000b"},
            {new byte[] {'c', (byte) 0xFF, 'd', (byte) 0xE4, (byte) 0xBD}, "c\uFFFDd\uFFFD"},
            {new byte[0], ""},
        };
        List<String> problems = new ArrayList<>();
        for (Object[] c : cases) {
            byte[] bytes = (byte[]) c[0];
            HostRecord.reset();
            Headless.showApp(bytes);
            List<String> got = HostRecord.calls().stream().map(call -> call.text).toList();
            List<String> want = List.of(SHOW_APP + c[1]);
            if (!got.equals(want)) problems.add("bytes " + HexFormat.of().formatHex(bytes) + ": got " + got + ", want " + want);
        }
        return problems;
    }

    // A query's answer comes back; a missing or throwing one gives 0, and one that threw has no answer
    // in the record.
    private static List<String> queries(String host) {
        String q = "com/pp/sdk/KestPPUtil.";
        Object[][] cases = host.equals("host")
            ? new Object[][] {
                {"getOpenday", 20260102, null, q + "getOpenday ()I -> 20260102"},
                {"getPkgType", -5, null, q + "getPkgType ()I -> -5"},
                {"IsShowCommAgent", 0, "IsShowCommAgent", q + "IsShowCommAgent ()I"},
                {"noSuchQuery", 0, null, null},
            }
            : new Object[][] {
                {"getPkgType", 0, null, null}, // only a "()J" one
                {"getOpenday", 0, null, null},
            };
        List<String> problems = new ArrayList<>();
        for (Object[] c : cases) {
            String name = (String) c[0];
            HostRecord.reset();
            HostRecord.setAnswers(name, (Integer) c[1]);
            if (c[2] != null) HostRecord.setThrowing((String) c[2]);
            int got = Headless.query(name);
            int want = c[2] == null ? (Integer) c[1] : 0;
            List<String> calls = HostRecord.calls().stream().map(call -> call.text).toList();
            List<String> wantCalls = c[3] == null ? List.of() : List.of((String) c[3]);
            if (got != want || !calls.equals(wantCalls))
                problems.add(name + ": got " + got + " " + calls + ", want " + want + " " + wantCalls);
        }
        return problems;
    }

    // The library's log reaches the listener while it is set, from the platform natives' start, which
    // refuses a package with nothing under the folder it names and says so.
    private static List<String> logListener(Path out) throws IOException {
        Path empty = out.resolve("no-assets.apk");
        try (ZipOutputStream zip = new ZipOutputStream(Files.newOutputStream(empty))) {
            zip.putNextEntry(new ZipEntry("AndroidManifest.xml"));
            zip.write("<manifest package=\"com.korvanti.tambre\"/>".getBytes(StandardCharsets.UTF_8));
            zip.closeEntry();
        }
        String writable = out.resolve("writable").toString();
        List<String> heard = Collections.synchronizedList(new ArrayList<>());
        List<String> problems = new ArrayList<>();
        TambreNative.setLogListener(heard::add);
        boolean started = TambreNative.start(empty.toString(), "assets/", writable, 960, 540);
        TambreNative.setLogListener(null);
        String want = "no assets under \"assets/\" in " + empty;
        if (started) problems.add("a package without assets started");
        if (heard.stream().noneMatch(line -> line.startsWith("jni: start: ") && line.contains(want)))
            problems.add("the listener did not hear \"" + want + "\": " + heard);
        int before = heard.size();
        if (TambreNative.start(empty.toString(), "assets/", writable, 960, 540)) problems.add("the second start started");
        if (heard.size() != before) problems.add("lines reached the listener after it was removed: " + heard.subList(before, heard.size()));
        if (started) TambreNative.stop();
        return problems;
    }

    private static List<String> play(Scenario scenario, Path out) throws IOException {
        HostRecord.reset();
        scenario.answers.forEach(HostRecord::setAnswers);
        scenario.throwing.forEach(HostRecord::setThrowing);
        List<String> options = new ArrayList<>(List.of("--clock", "2026-06-01T09:00:00", "--seed", "1"));
        options.addAll(scenario.options);
        options.addAll(List.of("--script", scenario.path.toString()));

        // The host's side of the lobby's back key, as the window host has it; its quit question is a
        // log line in the trace.
        LobbyBackSkip lobbyBack = new LobbyBackSkip((method, args) -> {
            if (method.equals("backButtonClicked")) Headless.log(QUIT_QUESTION);
        }, Headless::log);
        HostRecord.setListener(lobbyBack);
        Headless.setFrameListener(lobbyBack::frameEnded);
        List<String> trace;
        try {
            trace = List.of(Headless.run(options.toArray(new String[0])));
        } finally {
            HostRecord.setListener(null);
            Headless.setFrameListener(null);
        }
        Path traceFile = out.resolve(scenario.host + "-" + scenario.name() + ".trace");
        Files.write(traceFile, trace, StandardCharsets.UTF_8);

        List<String> problems = new ArrayList<>();
        trace.stream().filter(l -> l.startsWith("error: ")).forEach(problems::add);
        List<HostRecord.Call> calls = HostRecord.calls();
        sameCalls(trace, calls, problems);
        threads(calls, problems);
        problems.addAll(scenario.unmet(trace));
        if (!problems.isEmpty()) problems.add("trace: " + traceFile);
        return problems;
    }

    // The host's record and the library's "host: " lines, one for one.
    private static void sameCalls(List<String> trace, List<HostRecord.Call> calls, List<String> problems) {
        List<String> traced = trace.stream().filter(l -> l.startsWith("host: ")).map(l -> l.substring(6)).toList();
        List<String> received = calls.stream().map(c -> c.text).toList();
        for (int i = 0; i < Math.max(traced.size(), received.size()); ++i) {
            String t = i < traced.size() ? traced.get(i) : "(nothing)";
            String r = i < received.size() ? received.get(i) : "(nothing)";
            if (!t.equals(r)) {
                problems.add("host call " + i + ": the library traced " + t + ", Java received " + r);
                return;
            }
        }
    }

    // Every call came on the library's thread, not this one, and that thread has left the JVM.
    private static void threads(List<HostRecord.Call> calls, List<String> problems) {
        Set<Thread> seen = new LinkedHashSet<>();
        calls.forEach(c -> seen.add(c.thread));
        for (Thread t : seen) {
            if (t == Thread.currentThread()) problems.add("a host call came on the JVM's own thread " + t.getName());
            if (t.isAlive()) problems.add("the library's thread " + t.getName() + " is still attached");
        }
    }
}
