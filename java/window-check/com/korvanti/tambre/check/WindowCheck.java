package com.korvanti.tambre.check;

import com.korvanti.tambre.TambreNative;
import com.korvanti.tambre.desktop.HostRecord;
import com.korvanti.tambre.window.HostDialogs;
import com.korvanti.tambre.window.WindowHost;
import java.awt.Component;
import java.awt.Container;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.Window;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.atomic.AtomicReference;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;
import javax.swing.JDialog;
import javax.swing.JLabel;
import javax.swing.SwingUtilities;

/**
 * Plays the window host with real pointer and key events (java.awt.Robot) as a person would, in the
 * steps and at the times of the headless runner's reference script, and writes screenshots of the
 * window as java-NAME.png: the menu, the challenge's first round, its first right tap, the lobby, the
 * menu after the lobby's back key. The menu's back key asks whether to quit; a store page opens only
 * once its parental gate is answered right. Checks that the host's dialogs came on the event thread, that
 * pausing and resuming from the event thread while frames run pauses and resumes the music, and that
 * the host calls Java received are one for one those the library traced, all on the game thread.
 * usage: WindowCheck OUT_DIR ASSETS WRITABLE TEXTS_DIR POSITIONS_FILE CLOCK SERVER
 * POSITIONS_FILE: lines "NAME X Y" in frame pixels (challenge, right, more, privacy).
 */
public final class WindowCheck {
    private static final int WIDTH = 960, HEIGHT = 540;
    private final Path out, traceFile;
    private final Map<String, Point> at = new HashMap<>();
    private final List<String> failures = new ArrayList<>();
    private final Robot robot;
    private WindowHost host;

    private WindowCheck(Path out, Path positions) throws Exception {
        this.out = out;
        this.traceFile = out.resolve("trace.txt");
        for (String line : Files.readAllLines(positions)) {
            String[] words = line.trim().split("\\s+");
            if (words.length == 3) at.put(words[0], new Point(Integer.parseInt(words[1]), Integer.parseInt(words[2])));
        }
        robot = new Robot();
        robot.setAutoDelay(10);
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 7) {
            System.err.println("usage: WindowCheck OUT_DIR ASSETS WRITABLE TEXTS_DIR POSITIONS_FILE CLOCK SERVER");
            System.exit(2);
        }
        WindowCheck check = new WindowCheck(Path.of(args[0]), Path.of(args[4]));
        TambreNative.trace(check.traceFile.toString());
        TambreNative.reproducible(args[5]);
        TambreNative.server(args[6]);
        check.host = WindowHost.open(args[1], args[2], WIDTH, HEIGHT, Path.of(args[3]));
        check.play();
        check.compareHostCalls();
        for (String failure : check.failures) System.out.println("window-check: FAIL " + failure);
        System.exit(check.failures.isEmpty() ? 0 : 1);
    }

    private void play() throws Exception {
        long deadline = System.currentTimeMillis() + 10_000;
        while (host.frames() == 0 && System.currentTimeMillis() < deadline) Thread.sleep(5);
        expect(host.frames() > 0, "the game thread draws frames");
        long started = System.nanoTime();
        after(started, 1000);
        shot("menu");
        after(tap("challenge"), 5500);
        shot("round");
        after(tap("right"), 1000);
        shot("right");
        after(back(), 1500);
        after(tap("more"), 1500);
        shot("lobby");
        after(back(), 1500);
        shot("menu-again");
        // The back key on the menu: its host asks whether to quit; the player keeps playing.
        after(back(), 500);
        expect(dismiss(HostDialogs.QUIT), "the quit question shows after the menu's back key");
        tap("privacy");
        Thread.sleep(500);
        expect(dismiss(HostDialogs.PRIVACY), "the privacy dialog shows");
        storePageAfterTheGate();
        robot.waitForIdle();
        expect(host.dialogs().shown().equals(List.of(HostDialogs.QUIT, HostDialogs.PRIVACY, HostDialogs.GATE,
                       HostDialogs.GATE, HostDialogs.STORE)),
                "the dialogs shown are the quit question, the privacy text, the gate twice and the store page: "
                        + host.dialogs().shown());
        expect(!host.dialogs().offEventThread(), "every dialog is made on the event thread");
        pauseAndResume();
        SwingUtilities.invokeAndWait(() -> host.window().dispatchEvent(
                new WindowEvent(host.window(), WindowEvent.WINDOW_CLOSING)));
        expect(host.awaitClosed(10_000), "closing the window stops the library");
        System.out.println("window-check: played the menu, the challenge, the lobby and the privacy button");
    }

    // The call of a lobby icon's tap (as the library makes it): the gate answered wrong keeps the store
    // page closed, answered right opens it. The answer is read from the gate and typed, as a parent would.
    private void storePageAfterTheGate() throws Exception {
        for (boolean right : new boolean[] {false, true}) {
            host.dialogs().called("showApp", new Object[] {"com.example.other"});
            JDialog gate = awaitDialog();
            Matcher question = Pattern.compile("What is (\\d) x (\\d)\\?").matcher(labels(gate));
            if (gate == null || !question.find()) {
                failures.add("the parental gate shows its question before the store page");
                return;
            }
            int product = Integer.parseInt(question.group(1)) * Integer.parseInt(question.group(2));
            for (char c : String.valueOf(right ? product : product + 1).toCharArray()) type(KeyEvent.VK_0 + c - '0');
            type(KeyEvent.VK_ENTER);
            Thread.sleep(300);
            boolean store = host.dialogs().shown().contains(HostDialogs.STORE);
            expect(store == right, right ? "the right answer opens the store page" : "a wrong answer keeps it closed");
        }
        expect(dismiss(HostDialogs.STORE), "the store page shows after the gate");
    }

    private JDialog awaitDialog() throws Exception {
        AtomicReference<JDialog> found = new AtomicReference<>();
        for (int i = 0; i < 50 && found.get() == null; i++) {
            Thread.sleep(100);
            SwingUtilities.invokeAndWait(() -> {
                for (Window w : Window.getWindows())
                    if (w instanceof JDialog d && d.isShowing() && d.isFocused()) found.set(d);
            });
        }
        return found.get();
    }

    // The texts of the labels in a dialog, one a line.
    private static String labels(Component c) {
        if (c == null) return "";
        StringBuilder text = new StringBuilder();
        if (c instanceof JLabel label) text.append(label.getText()).append('\n');
        if (c instanceof Container container)
            for (Component child : container.getComponents()) text.append(labels(child));
        return text.toString();
    }

    private void type(int key) {
        robot.keyPress(key);
        robot.delay(20);
        robot.keyRelease(key);
    }

    // Minimising and restoring, as the window system reports them, on the event thread while frames run.
    private void pauseAndResume() throws Exception {
        long before = host.frames();
        SwingUtilities.invokeAndWait(() -> host.window().dispatchEvent(
                new WindowEvent(host.window(), WindowEvent.WINDOW_ICONIFIED)));
        Thread.sleep(300);
        expect(traced("audio: music-pause"), "minimising pauses the music");
        SwingUtilities.invokeAndWait(() -> host.window().dispatchEvent(
                new WindowEvent(host.window(), WindowEvent.WINDOW_DEICONIFIED)));
        Thread.sleep(300);
        expect(traced("audio: music-resume"), "restoring resumes the music");
        expect(host.frames() > before + 10, "frames ran while the game was paused and resumed");
    }

    // Sleeps until that many milliseconds after the moment (System.nanoTime) an action was made.
    private static void after(long moment, long millis) throws InterruptedException {
        long left = moment + millis * 1_000_000 - System.nanoTime();
        if (left > 0) Thread.sleep(left / 1_000_000, (int) (left % 1_000_000));
    }

    // A tap of the control; returns the moment of the release.
    private long tap(String name) {
        Point p = at.get(name);
        if (p == null) {
            failures.add("no position for " + name);
            return System.nanoTime();
        }
        Point origin = host.view().getLocationOnScreen();
        robot.mouseMove(origin.x + p.x, origin.y + p.y);
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.delay(30);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        return System.nanoTime();
    }

    // The back key; returns the moment of the release.
    private long back() {
        robot.keyPress(KeyEvent.VK_ESCAPE);
        robot.delay(30);
        robot.keyRelease(KeyEvent.VK_ESCAPE);
        return System.nanoTime();
    }

    // Closes the visible dialog of that kind with Escape, as a person would; false when there is none.
    private boolean dismiss(String kind) throws Exception {
        AtomicReference<JDialog> found = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            for (Window w : Window.getWindows())
                if (w instanceof JDialog d && d.isShowing()) found.set(d);
        });
        boolean shown = found.get() != null && host.dialogs().shown().contains(kind);
        if (found.get() == null) return false;
        back();
        Thread.sleep(100);
        return shown && !found.get().isShowing();
    }

    private void shot(String name) throws IOException {
        Point origin = host.view().getLocationOnScreen();
        BufferedImage image = robot.createScreenCapture(new Rectangle(origin.x, origin.y, WIDTH, HEIGHT));
        ImageIO.write(image, "png", out.resolve("java-" + name + ".png").toFile());
    }

    private boolean traced(String line) throws IOException {
        return Files.readAllLines(traceFile, StandardCharsets.UTF_8).contains(line);
    }

    private void compareHostCalls() throws IOException {
        List<String> traced = new ArrayList<>();
        for (String line : Files.readAllLines(traceFile, StandardCharsets.UTF_8))
            if (line.startsWith("host: ")) traced.add(line.substring("host: ".length()));
        List<String> received = new ArrayList<>();
        for (HostRecord.Call call : HostRecord.calls()) {
            received.add(call.text);
            if (call.thread != host.gameThread())
                failures.add("the host call " + call.text + " came on " + call.thread.getName());
        }
        if (!received.equals(traced)) {
            failures.add("the host calls Java received differ from the library's trace:\n    received "
                    + received + "\n    traced   " + traced);
        } else {
            System.out.println("window-check: " + received.size()
                    + " host calls received one for one with the trace, on the game thread");
        }
        expect(received.contains("com/pp/sdk/KestPPUtil.showOrHideAd (I)V 1001")
                        && received.contains("com/pp/sdk/KestPPUtil.showPrivcyDlg (I)V 1"),
                "the lobby and the privacy button reached the host");
    }

    private void expect(boolean ok, String what) {
        if (ok) {
            System.out.println("window-check: ok   " + what);
        } else {
            failures.add(what);
        }
    }
}
