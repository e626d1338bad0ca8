package com.korvanti.tambre.check;

import com.korvanti.tambre.PellowActivity;
import com.korvanti.tambre.TambreNative;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * The library's life cycle through the natives alone, as a host's threads meet it: starts and stops
 * in a loop while three threads send the activity's ControlSound and one sends touches, keys, pause
 * and resume, the saved progress checked after every stop; then frame times and pixel buffers a host
 * may get wrong, and starts it must refuse; then the process ends with the library started and a
 * thread still calling in, by System.exit (exit) or by main returning (return).
 * usage: LifeCheck ASSETS OUT_DIR exit|return [CYCLES]
 */
public final class LifeCheck {
    private static final int W = 320, H = 180;
    private static final String SEEDED = """
            <?xml version="1.0"?>
            <userDefaultRoot>
                <entry key="backGroundMusic" type="bool" value="true"/>
                <entry key="currRound" type="int" value="12"/>
                <entry key="highScore" type="int" value="777"/>
                <entry key="isFirstTime" type="bool" value="false"/>
                <entry key="sound" type="bool" value="true"/>
            </userDefaultRoot>
            """;

    private LifeCheck() {}

    public static void main(String[] args) throws Exception {
        if (args.length < 3 || !(args[2].equals("exit") || args[2].equals("return"))) {
            System.err.println("usage: LifeCheck ASSETS OUT_DIR exit|return [CYCLES]");
            System.exit(2);
        }
        String assets = args[0];
        Path out = Path.of(args[1]);
        int cycles = args.length > 3 ? Integer.parseInt(args[3]) : 100;
        Files.createDirectories(out);
        // The activity loads the library, as on a phone, before any other thread calls in.
        Class.forName("com.korvanti.tambre.PellowActivity", true, LifeCheck.class.getClassLoader());
        TambreNative.setEndListener(null);
        int failures = 0;
        failures += report(cycles + " starts and stops with ControlSound from three threads keep the progress",
                cycles(assets, out.resolve("cycles"), cycles));
        failures += report("hostile frame times, buffers and touches", hostile(assets, out.resolve("hostile")));
        failures += report("starts that must fail", refusedStarts(assets, out.resolve("refused")));
        if (failures > 0) System.exit(1);

        // The end: the library started, a thread still calling in.
        if (!TambreNative.start(assets, "", out.resolve("end").toString(), W, H)) {
            report("a start before the end", List.of("start failed"));
            System.exit(1);
        }
        ByteBuffer pixels = ByteBuffer.allocateDirect(W * H * 4);
        for (int i = 0; i < 30; ++i) TambreNative.frame(1.0 / 60, pixels, W, H);
        Thread caller = new Thread(() -> {
            for (int i = 0; ; ++i) PellowActivity.ControlSound(i % 2);
        });
        caller.setDaemon(true);
        caller.start();
        System.out.println("jni-life-check: ok   the process ends (" + args[2] + ") with the library started");
        System.out.flush();
        if (args[2].equals("exit")) System.exit(0);
    }

    private static int report(String name, List<String> problems) {
        System.out.println("jni-life-check: " + (problems.isEmpty() ? "ok   " : "FAIL ") + name);
        for (String p : problems) System.out.println("    " + p);
        return problems.isEmpty() ? 0 : 1;
    }

    private static List<String> cycles(String assets, Path writable, int cycles) throws Exception {
        Files.createDirectories(writable);
        Path settings = writable.resolve("UserDefault.xml");
        Files.writeString(settings, SEEDED, StandardCharsets.UTF_8);
        List<String> problems = new ArrayList<>();
        AtomicBoolean done = new AtomicBoolean();
        List<Thread> ui = new ArrayList<>();
        for (int t = 0; t < 3; ++t) {
            int first = t;
            ui.add(new Thread(() -> {
                for (int i = first; !done.get(); ++i) PellowActivity.ControlSound(i % 2);
            }));
        }
        ui.add(new Thread(() -> {
            for (int i = 0; !done.get(); ++i) {
                TambreNative.touch(i % 2 == 0 ? TambreNative.ACTION_DOWN : TambreNative.ACTION_UP, 0, 10, 10);
                TambreNative.key(i % 2 == 0 ? TambreNative.KEY_DOWN : TambreNative.KEY_UP, 3);
                if (i % 8 == 0) TambreNative.pause();
                if (i % 8 == 4) TambreNative.resume();
                Thread.yield();
            }
        }));
        ui.forEach(Thread::start);
        ByteBuffer pixels = ByteBuffer.allocateDirect(W * H * 4);
        try {
            for (int cycle = 0; cycle < cycles && problems.isEmpty(); ++cycle) {
                if (!TambreNative.start(assets, "", writable.toString(), W, H)) {
                    problems.add("cycle " + cycle + ": start failed");
                    break;
                }
                for (int f = 0; f < 3; ++f) TambreNative.frame(1.0 / 60, pixels, W, H);
                TambreNative.stop();
                String saved = Files.readString(settings, StandardCharsets.UTF_8);
                if (!saved.contains("key=\"highScore\" type=\"int\" value=\"777\"")
                        || !saved.contains("key=\"currRound\" type=\"int\" value=\"12\""))
                    problems.add("cycle " + cycle + ": the saved progress is gone:\n" + saved);
            }
        } finally {
            done.set(true);
            for (Thread t : ui) t.join();
        }
        return problems;
    }

    private static void expect(List<String> problems, String what, int got, int want) {
        if (got != want) problems.add(what + ": got " + got + ", want " + want);
    }

    // A frame that showed the game: drawn, or the same buffer left as it was when nothing changed.
    private static int shown(int code) {
        return code == TambreNative.FRAME_UNCHANGED ? TambreNative.FRAME_DRAWN : code;
    }

    private static List<String> hostile(String assets, Path writable) {
        List<String> problems = new ArrayList<>();
        if (!TambreNative.start(assets, "", writable.toString(), W, H)) return List.of("start failed");
        ByteBuffer direct = ByteBuffer.allocateDirect(W * H * 4);
        double[] times = {Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, -1, -1e9, 1e9, 0, 1.0 / 60};
        for (double seconds : times)
            expect(problems, "frame(" + seconds + ")", shown(TambreNative.frame(seconds, direct, W, H)), TambreNative.FRAME_DRAWN);
        Object[][] buffers = {
            {"a null buffer", null, W, H, TambreNative.FRAME_NO_PIXELS},
            {"a heap buffer", ByteBuffer.allocate(W * H * 4), W, H, TambreNative.FRAME_NO_PIXELS},
            {"a read-only buffer", direct.asReadOnlyBuffer(), W, H, TambreNative.FRAME_NO_PIXELS},
            {"a small buffer", ByteBuffer.allocateDirect(100), W, H, TambreNative.FRAME_SMALL_BUFFER},
            {"a buffer one byte short", ByteBuffer.allocateDirect(W * H * 4 - 1), W, H, TambreNative.FRAME_SMALL_BUFFER},
            {"a size of no pixels", direct, 0, H, TambreNative.FRAME_BAD_SIZE},
            {"a negative size", direct, -W, -H, TambreNative.FRAME_BAD_SIZE},
            {"a size too large", direct, 100000, 100000, TambreNative.FRAME_BAD_SIZE},
        };
        for (Object[] b : buffers)
            expect(problems, (String) b[0], TambreNative.frame(1.0 / 60, (ByteBuffer) b[1], (Integer) b[2], (Integer) b[3]), (Integer) b[4]);
        Object[][] ints = {
            {"a null int[]", null, W, H, TambreNative.FRAME_NO_PIXELS},
            {"a short int[]", new int[W * H - 1], W, H, TambreNative.FRAME_SMALL_BUFFER},
            {"an int[] with a size too large", new int[W * H], 70000, 70000, TambreNative.FRAME_BAD_SIZE},
            {"an int[] of the frame", new int[W * H], W, H, TambreNative.FRAME_DRAWN},
        };
        for (Object[] b : ints)
            expect(problems, (String) b[0], shown(TambreNative.frame(1.0 / 60, (int[]) b[1], (Integer) b[2], (Integer) b[3])), (Integer) b[4]);
        float[] places = {Float.NaN, Float.POSITIVE_INFINITY, Float.NEGATIVE_INFINITY, 3e38f, -3e38f};
        for (float p : places) {
            TambreNative.touch(TambreNative.ACTION_DOWN, 0, W / 2f, H / 2f);
            TambreNative.touch(TambreNative.ACTION_MOVE, 0, p, p);
            TambreNative.touch(TambreNative.ACTION_UP, 0, p, -p);
            TambreNative.touch(99, 0, p, p);
            expect(problems, "a frame after a touch at " + p, shown(TambreNative.frame(1.0 / 60, direct, W, H)), TambreNative.FRAME_DRAWN);
        }
        TambreNative.stop();
        expect(problems, "a frame after stop", TambreNative.frame(1.0 / 60, direct, W, H), TambreNative.FRAME_NOT_STARTED);
        TambreNative.stop();
        TambreNative.pause();
        TambreNative.resume();
        PellowActivity.ControlSound(0);
        PellowActivity.ControlSound(1);
        return problems;
    }

    private static List<String> refusedStarts(String assets, Path writable) throws IOException {
        List<String> problems = new ArrayList<>();
        Path empty = writable.resolve("no-assets");
        Files.createDirectories(empty);
        Files.writeString(empty.resolve("readme.txt"), "not the packaged assets");
        String[][] cases = {
            {"a NUL in the writable path", assets, writable.resolve("files") + "\u0000/elsewhere"},
            {"a NUL in the assets path", assets + "\u0000/elsewhere", writable.toString()},
            {"assets without a manifest", empty.toString(), writable.toString()},
            {"a null assets path", null, writable.toString()},
        };
        for (String[] c : cases) {
            if (TambreNative.start(c[1], "", c[2], W, H)) {
                problems.add(c[0] + ": started");
                TambreNative.stop();
            }
        }
        if (!TambreNative.start(assets, "", writable.toString(), W, H)) return List.of("a good start failed");
        if (TambreNative.start(assets, "", writable.toString(), W, H)) problems.add("a second start: started");
        TambreNative.stop();
        return problems;
    }
}
