package com.korvanti.tambre.window;

import com.korvanti.tambre.PellowActivity;
import com.korvanti.tambre.TambreNative;
import com.korvanti.tambre.desktop.HostRecord;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.KeyEventDispatcher;
import java.awt.KeyboardFocusManager;
import java.awt.Window;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.nio.file.Path;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicLong;
import javax.swing.JFrame;
import javax.swing.JPanel;
import javax.swing.SwingUtilities;

/**
 * The desktop player of the game through the platform natives alone, built as an Android host is: a
 * game thread starts the library and calls the frame native 60 times a second, the pixels are shown in
 * a window, the mouse (press, drag, release) is the finger and Escape or Backspace the back key (sent
 * from the event thread), minimising and restoring the window are pause and resume, the host's
 * static methods are answered with dialogs on the event thread, and an audio thread plays the mix
 * ({@link AudioOut}). The library's end closes the window.
 */
public final class WindowHost {
    private static final long FRAME_NANOS = 1_000_000_000L / 60;
    // A frame that came late advances the game by this much at most.
    private static final double MAX_STEP = 0.1;

    private final String assets, writable;
    private final JFrame window = new JFrame("tambre");
    private final View view = new View();
    private final HostDialogs dialogs;
    private final LobbyBackSkip lobbyBack;
    private final Thread game = new Thread(this::runGame, "tambre-game");
    private final AtomicLong frames = new AtomicLong();
    private final CountDownLatch closed = new CountDownLatch(1);
    private volatile boolean closing, started, libraryEnded;
    private volatile int width, height;
    private boolean fingerDown, backDown; // event thread only

    private WindowHost(String assets, String writable, int width, int height, Path texts) {
        this.assets = assets;
        this.writable = writable;
        this.width = width;
        this.height = height;
        this.dialogs = new HostDialogs(window, texts, this::close);
        this.lobbyBack = new LobbyBackSkip(dialogs, line -> System.err.println("WindowHost: " + line));
    }

    /** Opens the window and starts the game thread; any thread. */
    public static WindowHost open(String assets, String writable, int width, int height, Path texts)
            throws Exception {
        WindowHost host = new WindowHost(assets, writable, width, height, texts);
        SwingUtilities.invokeAndWait(host::build);
        host.game.start();
        return host;
    }

    public JFrame window() {
        return window;
    }

    public JPanel view() {
        return view;
    }

    public HostDialogs dialogs() {
        return dialogs;
    }

    public Thread gameThread() {
        return game;
    }

    public long frames() {
        return frames.get();
    }

    /** False when the library did not start. */
    public boolean started() {
        return started;
    }

    /** True once the library told its end (the menu's back key with no backButtonClicked). */
    public boolean libraryEnded() {
        return libraryEnded;
    }

    /** As the window's close button: the game thread stops the library and the window goes. */
    public void close() {
        closing = true;
    }

    /** True once the library has stopped and the window is gone. */
    public boolean awaitClosed(long millis) throws InterruptedException {
        return closed.await(millis, TimeUnit.MILLISECONDS);
    }

    private void build() {
        HostRecord.reset();
        HostRecord.setListener(lobbyBack);
        TambreNative.setEndListener(() -> {
            libraryEnded = true;
            close();
        });
        view.setPreferredSize(new Dimension(width, height));
        window.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        window.add(view);
        window.pack();
        window.setLocation(0, 0);
        window.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                close();
            }

            @Override
            public void windowIconified(WindowEvent e) {
                TambreNative.pause();
                PellowActivity.ControlSound(0);
            }

            @Override
            public void windowDeiconified(WindowEvent e) {
                TambreNative.resume();
                PellowActivity.ControlSound(1);
            }
        });
        view.addComponentListener(new ComponentAdapter() {
            @Override
            public void componentResized(ComponentEvent e) {
                if (view.getWidth() > 0 && view.getHeight() > 0) {
                    width = view.getWidth();
                    height = view.getHeight();
                }
            }
        });
        MouseAdapter finger = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent e) {
                if (e.getButton() != MouseEvent.BUTTON1 || fingerDown) return;
                fingerDown = true;
                TambreNative.touch(TambreNative.ACTION_DOWN, 0, e.getX(), e.getY());
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                if (fingerDown) TambreNative.touch(TambreNative.ACTION_MOVE, 0, e.getX(), e.getY());
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                if (e.getButton() != MouseEvent.BUTTON1 || !fingerDown) return;
                fingerDown = false;
                TambreNative.touch(TambreNative.ACTION_UP, 0, e.getX(), e.getY());
            }
        };
        view.addMouseListener(finger);
        view.addMouseMotionListener(finger);
        KeyboardFocusManager.getCurrentKeyboardFocusManager().addKeyEventDispatcher(backKey);
        window.setVisible(true);
        view.requestFocusInWindow();
    }

    // The back key wherever the focus is inside this window (not in a dialog); event thread.
    private final KeyEventDispatcher backKey = e -> {
        Window from = SwingUtilities.getWindowAncestor(e.getComponent());
        if (from != window && e.getComponent() != window) return false;
        if (e.getKeyCode() != KeyEvent.VK_ESCAPE && e.getKeyCode() != KeyEvent.VK_BACK_SPACE) return false;
        if (e.getID() == KeyEvent.KEY_PRESSED && !backDown) {
            backDown = true;
            TambreNative.key(TambreNative.KEY_DOWN, TambreNative.KEYCODE_BACK);
        } else if (e.getID() == KeyEvent.KEY_RELEASED && backDown) {
            backDown = false;
            TambreNative.key(TambreNative.KEY_UP, TambreNative.KEYCODE_BACK);
        }
        return true;
    };

    private void runGame() {
        started = TambreNative.start(assets, "", writable, width, height);
        AudioOut sound = started ? AudioOut.start() : null;
        int[] pixels = new int[0];
        int[] changed = new int[4];
        long last = System.nanoTime(), next = last;
        while (started && !closing) {
            int w = width, h = height;
            if (pixels.length != w * h) pixels = new int[w * h];
            long now = System.nanoTime();
            double seconds = Math.min((now - last) / 1e9, MAX_STEP);
            last = now;
            int drawn = TambreNative.frame(seconds, pixels, w, h);
            if (drawn == TambreNative.FRAME_ENDED || drawn == TambreNative.FRAME_NOT_STARTED) break;
            lobbyBack.frameEnded();
            // Only what the frame drew is copied and painted; an unchanged frame costs nothing more.
            if (drawn == TambreNative.FRAME_DRAWN) {
                TambreNative.changed(changed);
                view.show(pixels, w, h, changed);
            }
            frames.incrementAndGet();
            next += FRAME_NANOS;
            long wait = next - System.nanoTime();
            if (wait > 0) {
                try {
                    Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
                } catch (InterruptedException e) {
                    break;
                }
            } else {
                next = System.nanoTime();
            }
        }
        if (sound != null) sound.stop();
        if (started) TambreNative.stop();
        SwingUtilities.invokeLater(() -> {
            KeyboardFocusManager.getCurrentKeyboardFocusManager().removeKeyEventDispatcher(backKey);
            window.dispose();
            closed.countDown();
        });
    }

    /** The last frame's pixels, handed over by the game thread and painted by the event thread. */
    private static final class View extends JPanel {
        private static final long serialVersionUID = 1L;
        private transient BufferedImage image;

        /** The rectangle (x, y, width, height) of the frame in pixels that changed. */
        void show(int[] pixels, int w, int h, int[] changed) {
            int x = 0, y = 0, cw = w, ch = h;
            synchronized (this) {
                if (image == null || image.getWidth() != w || image.getHeight() != h) {
                    image = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
                } else {
                    x = Math.max(0, changed[0]);
                    y = Math.max(0, changed[1]);
                    cw = Math.min(w - x, changed[2]);
                    ch = Math.min(h - y, changed[3]);
                }
                int[] shown = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
                for (int row = y; row < y + ch; ++row)
                    System.arraycopy(pixels, row * w + x, shown, row * w + x, cw);
            }
            if (cw > 0 && ch > 0) repaint(x, y, cw, ch);
        }

        @Override
        protected void paintComponent(Graphics g) {
            super.paintComponent(g);
            synchronized (this) {
                if (image != null) g.drawImage(image, 0, 0, null);
            }
        }
    }

    private static final String USAGE = "usage: WindowHost ASSETS WRITABLE [WIDTHxHEIGHT [TEXTS_DIR]]";

    public static void main(String[] args) throws Exception {
        if (args.length < 2 || args.length > 4) {
            System.err.println(USAGE);
            System.exit(2);
        }
        int w = 960, h = 540;
        if (args.length > 2) {
            String[] size = args[2].split("x", -1);
            try {
                w = Integer.parseInt(size[0]);
                h = size.length == 2 ? Integer.parseInt(size[1]) : 0;
            } catch (NumberFormatException e) {
                w = 0;
            }
            if (w <= 0 || h <= 0) {
                System.err.println("WindowHost: the size is WIDTHxHEIGHT, not " + args[2] + "\n" + USAGE);
                System.exit(2);
            }
        }
        Path texts = args.length > 3 ? Path.of(args[3]) : null;
        WindowHost host = open(args[0], args[1], w, h, texts);
        host.awaitClosed(Long.MAX_VALUE);
        System.exit(host.started() ? 0 : 1);
    }
}
