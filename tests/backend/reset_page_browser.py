#!/usr/bin/python3
"""The password-reset page in a real browser: a headless Chromium opens the link of the mail in
the outbox, sets a new password and sees the success page; then the old password fails and the
new one logs in. Usage: reset_page_browser.py PATH-TO-quorvel-backend"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

EMAIL = "browser.player@example.org"
OLD = "old-password-1"
NEW = "new-password-2"


def call(base, path, body):
    req = urllib.request.Request(base + path, data=json.dumps(body).encode(),
                                 headers={"Content-Type": "application/json"}, method="POST")
    try:
        with urllib.request.urlopen(req, timeout=15) as r:
            return r.status
    except urllib.error.HTTPError as e:
        return e.code


def start(binary, folder):
    proc = subprocess.Popen([binary, "--listen", "127.0.0.1:0", "--database",
                             os.path.join(folder, "backend.sqlite3"), "--pbkdf2-iterations",
                             "1000"], stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline()
    match = re.search(r"listening on (\S+)", line)
    if not match:
        proc.kill()
        raise SystemExit("quorvel-backend did not start: " + line)
    return proc, match.group(1)


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        proc, base = start(binary, folder)
        driver = None
        try:
            assert call(base, "/v1/signup", {"email": EMAIL, "password": OLD}) == 201
            assert call(base, "/v1/password-reset", {"email": EMAIL}) == 202
            mails = sorted(glob.glob(os.path.join(folder, "outbox", "*.eml")))
            assert len(mails) == 1, mails
            with open(mails[0], encoding="utf-8") as f:
                mail = f.read()
            link = re.search(r"(http://127\.0\.0\.1:\d+/reset\?token=[0-9a-f]{64})", mail).group(1)

            with urllib.request.urlopen(link, timeout=15) as r:
                policy = r.headers.get("Content-Security-Policy", "")
            assert "default-src 'none'" in policy, policy

            options = webdriver.ChromeOptions()
            for arg in ("--headless=new", "--no-sandbox", "--disable-gpu",
                        "--disable-dev-shm-usage", "--no-first-run", "--no-proxy-server",
                        "--user-data-dir=" + os.path.join(folder, "chromium")):
                options.add_argument(arg)
            options.binary_location = "/usr/bin/chromium"
            driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
            driver.set_page_load_timeout(30)
            driver.implicitly_wait(10)  # elements of the page after a submit

            # Two different passwords: the form comes back with an error.
            driver.get(link)
            driver.find_element(By.ID, "password").send_keys(NEW)
            driver.find_element(By.ID, "confirm").send_keys(NEW + "x")
            driver.find_element(By.ID, "submit").click()
            error = driver.find_element(By.ID, "error").text
            assert error, "no error shown for different passwords"

            driver.get(link)
            driver.find_element(By.ID, "password").send_keys(NEW)
            driver.find_element(By.ID, "confirm").send_keys(NEW)
            driver.find_element(By.ID, "submit").click()
            message = driver.find_element(By.ID, "message").text
            assert "changed" in message, message
            driver.implicitly_wait(0)
            assert not driver.find_elements(By.ID, "password"), "the form is gone"

            # The link is used up.
            driver.get(link)
            driver.implicitly_wait(10)
            driver.find_element(By.ID, "message")
            driver.implicitly_wait(0)
            assert not driver.find_elements(By.ID, "password"), "a used link shows no form"

            assert call(base, "/v1/login", {"email": EMAIL, "password": OLD}) == 401
            assert call(base, "/v1/login", {"email": EMAIL, "password": NEW}) == 200
            print("reset page: new password set in the browser, old one refused")
        finally:
            if driver:
                driver.quit()
            proc.terminate()
            try:
                proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                proc.kill()


if __name__ == "__main__":
    main()
