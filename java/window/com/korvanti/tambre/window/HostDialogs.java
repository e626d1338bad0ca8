package com.korvanti.tambre.window;

import com.korvanti.tambre.desktop.HostRecord;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import javax.swing.JDialog;
import javax.swing.JFrame;
import javax.swing.JOptionPane;
import javax.swing.JScrollPane;
import javax.swing.JTextArea;
import javax.swing.JTextField;
import javax.swing.SwingUtilities;

/**
 * What the window host shows for the host calls a real host answers with a screen: the quit question
 * for the menu's back key, the privacy text, the user agreement and another app's store page, which
 * opens only after the parental gate. The calls come on the game thread; every dialog is posted to the
 * event thread.
 */
public final class HostDialogs implements HostRecord.Listener {
    public static final String QUIT = "Quit the game?", PRIVACY = "Privacy", AGREEMENT = "User agreement",
            STORE = "Store page", GATE = "Grown-ups only";
    private static final int MAX_TEXT_BYTES = 16 * 1024;

    private final JFrame window;
    private final Path texts;
    private final Runnable quit;
    private final List<String> shown = new ArrayList<>();
    private final Random random = new Random();
    private boolean offEventThread;

    HostDialogs(JFrame window, Path texts, Runnable quit) {
        this.window = window;
        this.texts = texts;
        this.quit = quit;
    }

    /** The titles of the dialogs shown so far, in order. */
    public synchronized List<String> shown() {
        return new ArrayList<>(shown);
    }

    /** True when any dialog was made off the event thread. */
    public synchronized boolean offEventThread() {
        return offEventThread;
    }

    @Override
    public void called(String method, Object[] args) {
        switch (method) {
        case "backButtonClicked" -> SwingUtilities.invokeLater(this::askToQuit);
        case "showPrivcyDlg" -> SwingUtilities.invokeLater(() -> showText(PRIVACY, "privacy.txt"));
        case "showCommAgent" -> SwingUtilities.invokeLater(() -> showText(AGREEMENT, "agreement.txt"));
        case "showApp" -> {
            String packageName = String.valueOf(args[0]);
            // A lobby record without a package name: nothing to open.
            if (packageName.isEmpty()) {
                System.err.println("WindowHost: KestPPUtil.showApp: no package name, nothing to open");
            } else {
                SwingUtilities.invokeLater(() -> showStore(packageName));
            }
        }
        default -> {}
        }
    }

    private synchronized void note(String title) {
        shown.add(title);
        offEventThread |= !SwingUtilities.isEventDispatchThread();
    }

    private void askToQuit() {
        note(QUIT);
        Object[] choices = {"Keep playing", "Quit"};
        int choice = JOptionPane.showOptionDialog(window, QUIT, "tambre", JOptionPane.DEFAULT_OPTION,
                JOptionPane.QUESTION_MESSAGE, null, choices, choices[0]);
        if (choice == 1) quit.run();
    }

    private void showText(String title, String file) {
        note(title);
        String text = "No text is set.";
        if (texts != null) {
            try {
                byte[] bytes = Files.readAllBytes(texts.resolve(file));
                int size = Math.min(bytes.length, MAX_TEXT_BYTES);
                text = new String(bytes, 0, size, StandardCharsets.UTF_8);
            } catch (IOException e) {
                text = "Cannot read " + texts.resolve(file) + ": " + e.getMessage();
            }
        }
        JTextArea area = new JTextArea(text, 16, 60);
        area.setEditable(false);
        area.setLineWrap(true);
        area.setWrapStyleWord(true);
        JOptionPane.showMessageDialog(window, new JScrollPane(area), title, JOptionPane.PLAIN_MESSAGE);
    }

    private void showStore(String packageName) {
        note(GATE);
        ParentalGate gate = new ParentalGate(random);
        JTextField answer = new JTextField(4);
        Object[] message = {"For grown-ups: another app's page.", gate.question(),
                "Type the answer, then Enter. Escape cancels.", answer};
        JOptionPane pane = new JOptionPane(message, JOptionPane.PLAIN_MESSAGE, JOptionPane.OK_CANCEL_OPTION);
        JDialog dialog = pane.createDialog(window, GATE);
        dialog.addWindowFocusListener(new WindowAdapter() {
            @Override
            public void windowGainedFocus(WindowEvent e) {
                answer.requestFocusInWindow();
            }
        });
        dialog.setVisible(true);
        dialog.dispose();
        boolean open = Integer.valueOf(JOptionPane.OK_OPTION).equals(pane.getValue());
        if (!open || !gate.accepts(answer.getText().trim())) {
            System.err.println("WindowHost: the parental gate was not passed, the store page of " + packageName
                    + " stays closed");
            return;
        }
        note(STORE);
        JOptionPane.showMessageDialog(window, "The store page of " + packageName + " would open here.", STORE,
                JOptionPane.INFORMATION_MESSAGE);
    }
}
