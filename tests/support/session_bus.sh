# start_session_bus DIR: a private session bus, as a desktop session has one, its socket and
# log in DIR; sets bus_pid and exports DBUS_SESSION_BUS_ADDRESS. False when it did not start.
# Without a bus, the toolkit's accessibility bridge has the D-Bus library fork a helper to look
# for one, and a forked child of a sanitizer build can hang on a lock another thread held.
# Part of lib.sh (its deadlines); source that.
start_session_bus() {
  local dir=$1 end
  dbus-daemon --nofork --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" \
    --address="unix:path=$dir/session-bus" --print-address=4 4>"$dir/bus-address" \
    2>"$dir/bus.log" &
  bus_pid=$!
  end=$(deadline_after 100)
  until [[ -s $dir/bus-address ]] || passed "$end"; do sleep 0.1; done
  [[ -s $dir/bus-address ]] || return 1
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}
