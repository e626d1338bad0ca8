package com.korvanti.tambre.check;

import com.korvanti.tambre.window.WindowHost;
import java.awt.Robot;
import java.awt.event.KeyEvent;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The window host on an activity without backButtonClicked: the menu's back key (a real key event) ends
 * the library, whose end callback closes the window; then a second start in the same process plays the
 * menu again.
 * usage: WindowEndCheck OUT_DIR ASSETS WRITABLE
 */
public final class WindowEndCheck {
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: WindowEndCheck OUT_DIR ASSETS WRITABLE");
            System.exit(2);
        }
        Path trace = Path.of(args[0]).resolve("end-trace.txt");
        com.korvanti.tambre.TambreNative.trace(trace.toString());
        Robot robot = new Robot();
        WindowHost first = WindowHost.open(args[1], args[2], 960, 540, null);
        awaitFrames(first);
        Thread.sleep(800);
        robot.keyPress(KeyEvent.VK_BACK_SPACE);
        robot.delay(30);
        robot.keyRelease(KeyEvent.VK_BACK_SPACE);
        expect(first.awaitClosed(10_000), "the library's end closes the window");
        expect(first.libraryEnded(), "the end came through the library's callback");
        expect(lines(trace).contains("scene: end"), "the library traced its end");

        WindowHost second = WindowHost.open(args[1], args[2], 960, 540, null);
        awaitFrames(second);
        Thread.sleep(500);
        expect(second.started() && !second.libraryEnded(), "a second start in the same process runs");
        expect(lines(trace).contains("scene: running LevelLayer"), "the second start shows the menu");
        second.close();
        expect(second.awaitClosed(10_000), "the second run stops");
        for (String failure : failures) System.out.println("window-check: FAIL " + failure);
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void awaitFrames(WindowHost host) throws InterruptedException {
        long deadline = System.currentTimeMillis() + 10_000;
        while (host.frames() == 0 && System.currentTimeMillis() < deadline) Thread.sleep(5);
        expect(host.frames() > 0, "the game thread draws frames");
    }

    private static List<String> lines(Path file) throws java.io.IOException {
        return Files.readAllLines(file, StandardCharsets.UTF_8);
    }

    private static void expect(boolean ok, String what) {
        if (ok) {
            System.out.println("window-check: ok   " + what);
        } else {
            failures.add(what);
        }
    }
}
