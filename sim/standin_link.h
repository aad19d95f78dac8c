// The stand-in's sockets and clock: it listens for InSim on 127.0.0.1 at its InSim port,
// answers at the dashboard's reply port, and sends gauge records at the chosen rate.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>
#include <cstdint>
#include <memory>
#include <optional>

#include "sim/gauge_frame.h"
#include "sim/insim_session.h"
#include "sim/options.h"

namespace tachlyn::standin {

class StandinLink : public QObject {
  Q_OBJECT

 public:
  explicit StandinLink(const Options& options, QObject* parent = nullptr);

  // Empty when the InSim port is open or was not asked for; otherwise why it could not be bound.
  [[nodiscard]] const QString& InsimError() const { return insim_error_; }
  [[nodiscard]] const Options& options() const { return options_; }
  [[nodiscard]] const InsimSession& insim() const { return *responder_; }
  [[nodiscard]] std::uint32_t SessionMs() const;
  // The moment of the script the session plays: SessionMs(), or the moment held with --at.
  [[nodiscard]] std::uint32_t ScriptMs() const;
  [[nodiscard]] const std::optional<GaugeFrame>& LastFrame() const { return last_frame_; }
  [[nodiscard]] int RecordsSent() const { return records_sent_; }
  [[nodiscard]] bool LightsAlwaysOn() const { return lights_always_on_; }

  // The latest InSim traffic, newest first: "in NPL 3", "out STA", "out IS_NPL", repeats counted.
  [[nodiscard]] const QStringList& Traffic() const { return traffic_; }

  // The light key was pressed: it switches the headlights to permanent, or back to what the
  // session says (the dashboard's relay sends it to keep them on).
  void SwitchHeadlights() { lights_always_on_ = !lights_always_on_; }

 private:
  void ReadInsim();
  void SendGaugeRecord();
  void AdvanceSession();
  void SendToDashboard(const std::vector<Datagram>& datagrams);
  [[nodiscard]] Datagram GaugeRecord(std::uint32_t ms) const;
  void Note(const QString& entry);
  // Shows and prints what the InSim side last took in, or why it closed.
  void Report(const QString& mark);

  Options options_;
  std::unique_ptr<InsimSession> responder_;
  QElapsedTimer clock_;
  QUdpSocket insim_socket_;
  QUdpSocket gauge_socket_;
  QTimer gauge_timer_;
  QTimer session_timer_;
  QString insim_error_;
  QStringList traffic_;
  QString newest_entry_;  // traffic_'s first line without its count
  int repeats_ = 1;
  quint16 dashboard_port_ = 0;  // where the last ISI came from
  std::optional<GaugeFrame> last_frame_;
  std::uint32_t last_record_ms_ = 0;
  int records_sent_ = 0;
  bool lights_always_on_ = false;
};

}  // namespace tachlyn::standin
